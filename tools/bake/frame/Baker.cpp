#include "bake/frame/Baker.h"

namespace bake {

/// Written by the build (cmake/code_digests.py). `folder` is one of the folders of tools/bake.
std::string_view CodeDigestOf(std::string_view folder);

std::vector<Baker>& Baker::All() {
    static std::vector<Baker> bakers;
    return bakers;
}

bool Baker::Register(std::string_view codeFile, Baker baker) {
    constexpr std::string_view TOOL = "tools/bake/";
    const std::string_view inTool = codeFile.substr(codeFile.rfind(TOOL) + TOOL.size());
    baker.codeDigest = CodeDigestOf(inTool.substr(0, inTool.find('/')));
    All().push_back(std::move(baker));
    return true;
}

}  // namespace bake
