#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Every ten seconds of real time, notes where each active component of the loaded scenes stands and what it is, and
/// writes to the console how many there are and the kinds most met: to find where code piles up. It outlives scene
/// changes.
class ActiveComponentProfiler : public Component {
    CLASS(ActiveComponentProfiler, Component)

public:
    static constexpr float UPDATE_INTERVAL = 10.f;  // real seconds
    static constexpr float GIZMO_SIZE = 2.f;        // world units

    struct ScriptProfilerInfo {
        Vec3 m_position;
        std::string m_type;
    };

    void FindPositions();
    /// The class right below the component base in the ancestry of `type`; none for none.
    static const Class* GetDeepestBaseType(const Class* type);
    std::span<const ScriptProfilerInfo> scripts() const { return m_scripts; }

private:
    void Report() const;
    void OnCreate() override;
    void OnFrame() override;

    float m_timer = 0.f;
    std::vector<ScriptProfilerInfo> m_scripts;
    std::vector<const Class*> m_excludeTypes{&ActiveComponentProfiler::StaticClass()};
};

}  // namespace game
