// The sources that are written in YAML and loaded through the classes' descriptions.
#include "bake/frame/Baker.h"
#include "bake/frame/Inheritance.h"

namespace bake {

namespace {

void BakeTemplate(Job& job) {
    job.WriteTemplate(job.resourcePath(), Inheritance(job).FlattenTree(job.source()));
}

void BakeScene(Job& job) {
    job.WriteScene(job.resourcePath(), Inheritance(job).FlattenTree(job.source()));
}

void BakeAsset(Job& job) {
    job.WriteAsset(job.resourcePath(), job.ReadInherited(job.source()));
}

}  // namespace

BAKER("templates", ".yaml", BakeTemplate)
BAKER("scenes", ".yaml", BakeScene)
BAKER(Baker::ANY_KIND, ".yaml", BakeAsset)

}  // namespace bake
