#pragma once

#include "bake/model/Recipe.h"

namespace bake {

/// The bones of a recipe. At rest every bone has the model's axes, so offsets and clips need no thought of rotation.
///
/// A bone with `mirror: true`, and all that hangs on it, is written once for the right side and exists twice, as
/// "Name_R" and "Name_L".
class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;  ///< Always an earlier bone.
        Vec3 position;    ///< In the model.
        int twin = -1;    ///< The same bone on the other side; itself for one in the middle.
    };

    Skeleton() = default;
    explicit Skeleton(Recipe& recipe);

    const std::vector<Bone>& bones() const { return m_bones; }
    const Bone& operator[](int index) const { return m_bones[index]; }
    /// A pair's name gives its right bone. -1 if there is none.
    int Find(const std::string& name) const;
    bool IsPair(const std::string& name) const { return IndexOf(name) < 0 && IndexOf(name + "_R") >= 0; }
    Vec3 OffsetOf(int index) const;

private:
    int IndexOf(const std::string& name) const;
    void Add(Recipe& recipe, const std::string& name, size_t depth);

    std::vector<Bone> m_bones;
};

}  // namespace bake
