#pragma once

#include "engine/animation/AnimatorController.h"

namespace engine {

class Model;

/// The clips that one controller plays on one model, and the properties that they drive between them. All animators
/// of a species share one.
class ClipSet {
public:
    /// From the name in the controller to the name to look for in its place.
    using Renames = std::map<std::string, std::string>;

    struct Track {
        const ClipTrack* keys;
        int property;
        bool isRotation;
        /// For a property that does not blend, where the track's values start in `otherValues`; otherwise -1.
        int firstOtherValue;
    };

    struct Motion {
        std::shared_ptr<AnimationClip> clip;  // none when missing
        std::vector<Track> tracks;            // those that its layer's mask lets through
    };

    /// `model` may be none.
    static std::shared_ptr<const ClipSet> For(const std::shared_ptr<AnimatorController>& controller,
                                              const std::shared_ptr<Model>& model, const Renames& renames);

    ClipSet(std::shared_ptr<AnimatorController> controller, std::shared_ptr<Model> model, Renames renames);

    const StateGraph& graph() const { return m_controller->graph(); }
    /// One for each of the graph's.
    const std::vector<Motion>& motions() const { return m_motions; }
    const std::vector<AnimatedProperty>& properties() const { return m_properties; }
    const std::vector<Json>& otherValues() const { return m_otherValues; }
    /// One list for all equal lists of rest values: the objects of a species mostly rest alike.
    std::shared_ptr<const std::vector<Vec4>> ShareRests(std::vector<Vec4> rests) const;

    /// What keeps it from playing in full on `object`: clips, animated objects and receivers of events that are
    /// missing.
    std::vector<std::string> FindProblems(SceneObject& object, bool sendsEvents) const;

private:
    std::shared_ptr<AnimationClip> FindClip(const std::string& name);
    std::string FullPath(const std::string& path) const;
    void AddTrack(Motion& motion, const ClipTrack& track, const StateGraph::Layer& layer);
    void CheckMotion(int index, bool sendsEvents, SceneObject& object, std::vector<std::string>& problems) const;

    std::shared_ptr<AnimatorController> m_controller;
    std::shared_ptr<Model> m_model;
    Renames m_renames;
    std::map<std::string, std::shared_ptr<AnimationClip>> m_modelClips;
    std::vector<Motion> m_motions;
    std::vector<AnimatedProperty> m_properties;
    std::vector<Json> m_otherValues;
    mutable std::mutex m_restsMutex;
    mutable std::vector<std::weak_ptr<const std::vector<Vec4>>> m_rests;
};

}  // namespace engine
