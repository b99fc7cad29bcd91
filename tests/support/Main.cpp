// Runs each test in a process of its own. The game keeps its managers in statics, so this is what lets every test start
// from nothing; it also turns a crash into the failure of one test.
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Applies to forked children only: a test that runs in the parent has no limit. When the alarm
// goes off, its signal ends the child, and the parent counts that as a failure.
constexpr unsigned TIME_LIMIT_SECONDS = 180;

/// Prints failures and nothing else.
class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.passed()) return;
        fmt::print("{}:{}: {}\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                   result.message());
        std::fflush(stdout);
    }
};

// The patterns are separated by colons, and one match is enough: "A.*:B.x" is tried as "A.*" and
// then as "B.x". An empty list never enters the loop and matches nothing, so a filter without a
// negative part excludes no test.
bool MatchesAny(const std::string& name, const std::string& patterns) {
    for (size_t start = 0; start < patterns.size();) {
        // Without a further colon `find` gives npos, which is cut to the size; `start` then lands
        // past the end and the loop stops.
        const size_t end = std::min(patterns.find(':', start), patterns.size());
        if (fnmatch(patterns.substr(start, end - start).c_str(), name.c_str(), 0) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The first dash splits the filter: "Foo.*-Foo.Slow" wants "Foo.*" without "Foo.Slow", and
// "-Foo.Slow" wants everything else.
std::vector<std::string> SelectedTests() {
    const std::string filter = GTEST_FLAG_GET(filter);
    const size_t dash = filter.find('-');
    const std::string wanted = dash == 0 ? "*" : filter.substr(0, dash);
    const std::string unwanted = dash == std::string::npos ? "" : filter.substr(dash + 1);

    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            std::string name = fmt::format("{}.{}", suite.name(), suite.GetTestInfo(t)->name());
            if (MatchesAny(name, wanted) && !MatchesAny(name, unwanted)) names.push_back(std::move(name));
        }
    }
    return names;
}

bool PassesInOwnProcess(const std::string& name) {
    // The child inherits a copy of unflushed buffers and would print them a second time when it
    // exits.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(TIME_LIMIT_SECONDS);
        GTEST_FLAG_SET(filter, name);
        testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
        // `Release` hands the printer over to the caller, so it has to be deleted here.
        delete listeners.Release(listeners.default_result_printer());
        listeners.Append(new FailurePrinter);
        std::exit(RUN_ALL_TESTS());
    }
    int status = 0;
    // After a failed fork there is no child to wait for, and the test counts as failed.
    if (child < 0 || waitpid(child, &status, 0) < 0) return false;
    if (WIFSIGNALED(status)) fmt::print("{}\n", strsignal(WTERMSIG(status)));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::vector<std::string> names = SelectedTests();
    // A single test stays in this process, where a debugger finds it.
    if (GTEST_FLAG_GET(list_tests) || names.size() == 1) return RUN_ALL_TESTS();

    size_t failed = 0;
    for (const std::string& name : names) {
        if (PassesInOwnProcess(name)) continue;
        fmt::print("FAILED {}\n\n", name);
        ++failed;
    }
    fmt::print("{} passed, {} failed\n", names.size() - failed, failed);
    // A filter that selects nothing is a failure too, so a mistyped name cannot look like success.
    return failed == 0 && !names.empty() ? 0 : 1;
}
