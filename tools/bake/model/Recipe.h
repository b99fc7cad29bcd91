#pragma once

#include "bake/frame/Job.h"
#include "bake/model/Surface.h"

namespace bake {

/// A model's document, and the reader of its values. Any value may be an `Expression` over the names in `set:`, the
/// variables of the moment, and `random`, which is a new number in -1..1 each time and the same in every bake.
/// A value that cannot be read fails the job at its line.
class Recipe {
public:
    Recipe(Job& job, Json document, uint32_t seed = 0);

    /// The recipe that `model` names, with `values` (worked out here) laid over its own.
    Recipe Open(const Json& model, const Json& values);

    Job& job() const { return m_job; }
    const Json operator[](std::string_view key) const { return m_document[key]; }

    void SetVariable(const std::string& name, float value) { m_variables[name] = Vec3::one * value; }
    float Random(float low = -1.f, float high = 1.f);
    /// Starts the random numbers of one named thing, which then stay the same whatever else the recipe gains or loses.
    void Reseed(std::string_view name);

    float Number(const Json& node, float fallback = 0.f) { return Vector(node, Vec3::one * fallback).x; }
    int Count(const Json& node, int fallback) { return Math::RoundToInt(Number(node, static_cast<float>(fallback))); }
    /// Three values, or one for all three.
    Vec3 Vector(const Json& node, Vec3 fallback = {});
    /// Two values, or one for both.
    Vec2 Pair(const Json& node, Vec2 fallback = {});
    Paint PaintOf(const Json& node, Paint fallback = {});

private:
    std::optional<Vec3> ValueOf(std::string_view name);

    Job& m_job;
    Json m_document;
    std::map<std::string, Vec3, std::less<>> m_variables;
    uint32_t m_seed;
    uint32_t m_random = 0;
    int m_nesting = 0;     // of recipes within recipes
    int m_evaluating = 0;  // names within names
};

}  // namespace bake
