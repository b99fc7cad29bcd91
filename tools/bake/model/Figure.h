#pragma once

#include "bake/model/Clips.h"
#include "bake/model/Skeleton.h"

namespace bake {

/// What becomes one renderer.
struct FigureMesh {
    std::string name;
    std::string material;  ///< A resource path.
    std::string tag;
    Surface surface;
};

/// A finished model, in the game's axes.
struct Figure {
    Skeleton skeleton;
    std::vector<FigureMesh> meshes;
    std::vector<Clip> clips;
    std::vector<Vec3> dyes;  ///< The colours that the dyes stand for.

    /// All meshes as one.
    Surface Merged() const;
};

/// Makes a recipe's skeleton, shapes and clips, and bakes in the shade.
Figure BuildFigure(Recipe& recipe);

/// The bytes of a .glb file. A vertex's alpha is 1 less its glow; its texture coordinate is its dye, and its
/// brightness over that of the dye's colour.
std::string EncodeGlb(const Figure& figure);

}  // namespace bake
