#pragma once

#include "bake/Content.h"
#include "bake/frame/Disk.h"
#include "support/EngineTest.h"

namespace bake {

/// A checkout of the test's own, and an engine that has no content until the test mounts some.
class BakeFixture : public EngineTest {
protected:
    BakeFixture() : EngineTest({.dataFolders = {"/nonexistent"}}) {}

    /// `path` is from the top of the checkout.
    void Author(const std::string& path, std::string_view text) { ReplaceFile(checkout() / path, text); }
    Content& Bake() { return m_content.emplace(checkout(), out(), scratchFolder() / "cache"); }
    std::string Baked(const std::string& path) const { return ReadFile(out() / path).value_or("missing"); }

    std::filesystem::path checkout() const { return scratchFolder() / "checkout"; }
    std::filesystem::path out() const { return scratchFolder() / "out"; }

    static std::vector<std::string> Lines(const std::set<Problem>& problems) {
        std::vector<std::string> lines;
        for (const Problem& problem : problems) lines.push_back(problem.ToString());
        return lines;
    }

private:
    std::optional<Content> m_content;
};

}  // namespace bake
