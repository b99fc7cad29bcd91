// The sources that are written in YAML and loaded through the classes' descriptions.
#include "bake/frame/Baker.h"
#include "bake/frame/Inheritance.h"

namespace bake {

namespace {

/// A text that is a text id hands it to a `Localizer`, so that `text: TID_NAME` is all that a label needs.
void AddLocalizers(const Json& node) {
    Json components = node["components"];
    if (const Json text = components["Text"]["text"]; text.text().starts_with("TID_")) {
        Json localizer = components.EnsureObject(components.Has("LocalizerSystem") ? "LocalizerSystem" : "Localizer");
        if (!localizer.Has("tid")) localizer.Set("tid", text);
    }
    for (const auto& [name, child] : node["children"].members()) AddLocalizers(child);
}

Json ReadTree(Job& job) {
    const Json tree = Inheritance(job).FlattenTree(job.source());
    AddLocalizers(tree);
    return tree;
}

void BakeTemplate(Job& job) {
    job.WriteTemplate(job.resourcePath(), ReadTree(job));
}

void BakeScene(Job& job) {
    job.WriteScene(job.resourcePath(), ReadTree(job));
}

void BakeAsset(Job& job) {
    job.WriteAsset(job.resourcePath(), job.ReadInherited(job.source()));
}

/// For a kind folder whose files need not name their class.
void BakeAssetOf(Job& job, std::string_view type) {
    Json asset = job.ReadInherited(job.source());
    if (!asset.isObject()) job.Fail(asset, "expected the fields of an {}", type);
    job.WriteAsset(job.resourcePath(), asset.Set("class", type));
}

void BakeController(Job& job) {
    BakeAssetOf(job, "AnimatorController");
}

void BakeClip(Job& job) {
    BakeAssetOf(job, "AnimationClip");
}

}  // namespace

BAKER("templates", ".yaml", BakeTemplate)
BAKER("scenes", ".yaml", BakeScene)
BAKER("controllers", ".yaml", BakeController)
BAKER("clips", ".yaml", BakeClip)
BAKER(Baker::ANY_KIND, ".yaml", BakeAsset)

}  // namespace bake
