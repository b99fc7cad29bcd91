/*
 * Builds a figure in the order of its needs: the skeleton comes first, because shapes and clips
 * are made against it. Shading comes last, from all meshes merged, so that the occlusion is given
 * the whole figure and not one mesh.
 */
#include "bake/model/Figure.h"

#include "bake/model/Occlusion.h"
#include "bake/model/shapes/Sculptor.h"

namespace bake {

Surface Figure::Merged() const {
    Surface all;
    for (const FigureMesh& mesh : meshes) all.Append(mesh.surface);
    return all;
}

Figure BuildFigure(Recipe& recipe) {
    Figure figure{.skeleton = Skeleton(recipe)};
    figure.meshes = Sculptor(recipe, figure.skeleton).Sculpt();
    figure.clips = BuildClips(recipe, figure.skeleton);
    for (const Json& dye : recipe["dyes"].items()) figure.dyes.push_back(recipe.Vector(dye));

    const Occlusion occlusion(figure.Merged(), Occlusion::Settings::Read(recipe));
    for (FigureMesh& mesh : figure.meshes) occlusion.Shade(mesh.surface);
    return figure;
}

}  // namespace bake
