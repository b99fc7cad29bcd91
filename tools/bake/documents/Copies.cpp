// The sources that are already in the form that the game loads.
#include "bake/frame/Baker.h"

namespace bake {

namespace {

void Copy(Job& job) {
    job.Write(job.resourcePath() + job.source().substr(job.source().rfind('.')), job.Read(job.source()));
}

void CopyJson(Job& job) {
    if (Json::Parse(job.Read(job.source())).isNone()) job.Fail("this is not valid JSON");
    Copy(job);
}

void CopyRules(Job& job) {
    job.Write(fmt::format("Rules/{}.xml", job.resourcePath()), job.Read(job.source()));
}

/// A language is written as one file for each topic, and loaded as one.
void JoinLanguage(Job& job) {
    if (job.resourcePath().empty()) job.Fail("put each language's files in a folder named after it");
    std::string joined;
    for (const std::string& topic : job.List(job.source(), ".txt")) {
        joined += job.Read(topic);
        if (!joined.empty() && !joined.ends_with('\n')) joined += '\n';
    }
    job.Write(fmt::format("Localization/{}.txt", job.resourcePath()), std::move(joined));
}

}  // namespace

BAKER("rules", ".xml", CopyRules)
BAKER("languages", ".txt", JoinLanguage, Each::Folder)
BAKER(Baker::ANY_KIND, ".json", CopyJson)
BAKER(Baker::ANY_KIND, ".txt", Copy)
BAKER(Baker::ANY_KIND, ".xml", Copy)
BAKER(Baker::ANY_KIND, ".bytes", Copy)
BAKER(Baker::ANY_KIND, ".glb", Copy)
BAKER(Baker::ANY_KIND, ".glsl", Copy)
BAKER(Baker::ANY_KIND, ".png", Copy)
BAKER(Baker::ANY_KIND, ".wav", Copy)
BAKER(Baker::ANY_KIND, ".ogg", Copy)
BAKER(Baker::ANY_KIND, ".ttf", Copy)

}  // namespace bake
