/*
 * Each test bakes one brain written as YAML and reads back what the audit says about it. BakeBrain
 * authors the file, restarts the engine, bakes, and runs the checks, and its result is the problem
 * lines for that file. An empty list means that the brain is accepted.
 */
#include <gmock/gmock.h>

#include "bake/BakeFixture.h"
#include "bake/checks/Audit.h"

namespace bake {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

class BrainCheckTest : public BakeFixture {
protected:
    std::vector<std::string> BakeBrain(const std::string& yaml) {
        Author("data/brains/test.yaml", "class: Brain\n" + yaml);
        RestartEngine();
        const Content& content = Bake();
        Audit audit(content);
        audit.RunChecks();
        std::vector<std::string> problems;
        for (const std::string& line : Lines(audit.problems())) {
            // Problems reported for other content are dropped, so a test sees just what its own
            // brain caused.
            if (line.starts_with("data/brains/test.yaml")) problems.push_back(line);
        }
        return problems;
    }
};

TEST_F(BrainCheckTest, AcceptsABrainWhoseNamesAllStandForSomething) {
    EXPECT_THAT(BakeBrain("first: [Rest]\nany: {onFallDown: Rest}\nstates:\n"
                          "  Rest: {do: [Idle], on: {onMove: Walk, onWarning: Walk}}\n"
                          "  Walk: {do: [GroundWander], on: {onRest: Rest}}"),
                IsEmpty());
}

TEST_F(BrainCheckTest, RefusesAnUnknownStateBehaviourOrEvent) {
    // Events are checked against the state's behaviours: onRest is accepted above under
    // GroundWander but refused here under Idle.
    const std::pair<std::string, std::string> cases[] = {
        {"first: [Nap]\nstates: {Rest: {do: [Idle]}}", "there is no state 'Nap'"},
        {"states: {Rest: {do: [Idle], on: {onMove: Walk}}}", "there is no state 'Walk'"},
        {"states: {Rest: {do: [Snooze]}}", "there is no behaviour 'Snooze'"},
        {"states: {Rest: {do: [Idle], on: {onRest: Rest}}}", "raises 'onRest'"},
        {"states: {Rest: {do: [Idle], on: {onSneeze: Rest}}}", "raises 'onSneeze'"},
    };
    for (const auto& [yaml, fault] : cases) {
        EXPECT_THAT(BakeBrain(yaml), Contains(HasSubstr(fault))) << yaml;
    }
}

}  // namespace
}  // namespace bake
