/*
 * Holds the state that the passes of one sculpting run share: the blends, filled first and meshed
 * next, and the meshes that collect every result.
 */
#pragma once

#include "bake/model/Figure.h"
#include "bake/model/shapes/Field.h"

namespace bake {

/// Turns the `shapes:` of a recipe into meshes.
class Sculptor {
public:
    // Keeps references to both, so they have to outlive the sculptor.
    Sculptor(Recipe& recipe, const Skeleton& skeleton) : m_recipe(recipe), m_skeleton(skeleton) {}

    // Call it once: the meshes are moved out, and the blends stay filled.
    std::vector<FigureMesh> Sculpt();

private:
    /// One copy of a shape.
    struct Placement {
        int bone = 0;
        bool left = false;  // whether it is the mirror image
        Mat4 frame;
        Binding binding;
    };
    // Solids gather in `field` first; `skin` is empty until `MeshBlends` fills it.
    struct Blend {
        Field field;
        Surface skin;
    };

    void ReadMeshes();
    void ForEachCopy(std::string_view role, void (Sculptor::*make)(const Json&, const Placement&));
    Placement Place(const Json& shape, bool left);
    void AddSolid(const Json& shape, const Placement& placement);
    void AddPaint(const Json& shape, const Placement& placement);
    void AddPiece(const Json& shape, const Placement& placement);
    void MeshBlends();

    Solid SolidOf(const Json& shape, const Placement& placement);
    Surface PieceOf(const Json& shape, const Placement& placement);
    Paint PaintOf(const Json& shape);
    int BoneOf(const Json& name, bool left) const;
    Vec3 RestPositionOf(const Json& name) const;
    /// The points of `shape[key]`, from the shape's own bone.
    std::vector<Knot> KnotsOf(const Json& shape, std::string_view key, bool left, size_t atLeast);
    std::vector<Knot> TubeOf(const Json& shape, bool left);
    std::vector<Vec2> PairsOf(const Json& list, size_t atLeast);
    Blend& BlendOf(const Json& name);
    Surface& MeshOf(const Json& name);

    Recipe& m_recipe;
    const Skeleton& m_skeleton;
    // By name, which is also the order they are meshed in. A blend is listed here only once a
    // solid has joined it.
    std::map<std::string, Blend> m_blends;
    std::vector<FigureMesh> m_meshes;
};

}  // namespace bake
