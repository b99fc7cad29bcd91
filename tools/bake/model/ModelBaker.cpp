#include "bake/frame/Baker.h"
#include "bake/model/Figure.h"
#include "bake/model/ground/Ground.h"

namespace bake {

namespace {

void BakeModel(Job& job) {
    // An artist's file beside the recipe takes its place, and is copied as it is.
    if (job.Exists(fmt::format("models/{}.glb", job.resourcePath()))) return;

    Recipe recipe(job, job.ReadInherited(job.source()));
    if (recipe["ground"].isNone()) {
        const Figure figure = BuildFigure(recipe);
        if (figure.meshes.empty()) job.Fail("the model has no shapes");
        job.Write(job.resourcePath() + ".glb", EncodeGlb(figure));
        return;
    }
    Ground ground(recipe);
    job.Write(job.resourcePath() + ".glb", EncodeGlb(ground.BuildView()));
    job.Write(job.resourcePath() + "_collider.glb", EncodeGlb(ground.BuildCollider()));
}

}  // namespace

BAKER("models", ".yaml", BakeModel)

}  // namespace bake
