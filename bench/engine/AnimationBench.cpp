/*
 * Times engine frames with a herd of animated creatures in the scene. The skeleton and clips are
 * made in code: MakeSpecies builds each bone's path from its parents' names, and MakeAnimation
 * addresses its channels by those same paths. The creatures share one model and one controller,
 * and AnimateHerd flips the bool that drives their states, a few creatures before each timed
 * frame.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflect/DataForm.h"
#include "engine/render/model/ModelInstance.h"
#include "support/Bench.h"

namespace engine {
namespace {

constexpr int ANIMATORS = 300;
constexpr int BONES = 15;
constexpr int KEYS = 25;

constexpr std::string_view CONTROLLER = R"({
    "parameters": {"move": "bool", "speed": "float = 0.4"}, "blend": 0.2,
    "states": {"Idle": {"clip": "idle", "to": {"Move": "move"}},
               "Move": {"by": "speed", "mix": {"walk": 0, "run": 1}, "to": {"Idle": "not move"}}}})";

/// Turns every bone, and moves the first.
ModelAnimation MakeAnimation(std::string name, float length, const std::vector<std::string>& paths) {
    ModelAnimation animation{std::move(name), length, {}, Json::Object({{"loop", true}})};
    ModelChannel bob{paths.front(), ModelProperty::Position};
    for (int key = 0; key < KEYS; ++key) {
        // Keys run from 0 to length inclusive, hence KEYS - 1. The sine's argument reaches 0.26 *
        // 24 = 6.24, just short of a full turn, so a looping clip ends almost where it began.
        bob.times.push_back(length * key / (KEYS - 1));
        bob.values.insert(bob.values.end(), {0.f, std::sin(0.26f * key), 0.f});
    }
    for (const std::string& path : paths) {
        ModelChannel turn{path, ModelProperty::Rotation, false, bob.times};
        for (int key = 0; key < KEYS; ++key) {
            // The path's length shifts the phase, so bones at different depths turn out of step.
            const Quat rotation = Quat::Euler(30.f * std::sin(0.26f * key + path.size()), 10.f * length, 0.f);
            turn.values.insert(turn.values.end(), {rotation.x, rotation.y, rotation.z, rotation.w});
        }
        animation.channels.push_back(std::move(turn));
    }
    // Moved only now, because every rotation channel above copies its times.
    animation.channels.push_back(std::move(bob));
    return animation;
}

std::shared_ptr<Model> MakeSpecies() {
    std::vector<ModelNode> nodes;
    std::vector<std::string> paths;
    for (int bone = 0; bone < BONES; ++bone) {
        // Makes a binary tree: bone 0 gets parent -1, bones 1 and 2 get 0, bone 14 gets 6. A
        // parent always comes before its child, so its path is ready to extend, as in
        // bone0/bone1/bone3.
        const ModelNode& node = nodes.emplace_back(ModelNode{fmt::format("bone{}", bone), (bone + 1) / 2 - 1});
        paths.push_back(bone == 0 ? node.name : paths[node.parent] + "/" + node.name);
    }
    return std::make_shared<Model>(nodes, std::vector<std::shared_ptr<Mesh>>(),
                                   std::vector{MakeAnimation("idle", 2.f, paths), MakeAnimation("walk", 1.f, paths),
                                               MakeAnimation("run", 0.6f, paths)});
}

/// A herd of which half mixes two clips, while a few at a time are blending between states.
void AnimateHerd(benchmark::State& state) {
    Engine engine(BenchOptions());
    std::shared_ptr<AnimatorController> controller;
    LoadContext context;
    LoadValue(controller, Json::Parse(CONTROLLER), context);
    const std::shared_ptr<Model> species = MakeSpecies();

    std::vector<Animator*> herd;
    for (int i = 0; i < ANIMATORS; ++i) {
        SceneObject& creature = *SceneObject::Create("creature");
        ModelInstance::Build(species, creature);
        herd.push_back(creature.AddComponent<Animator>());
        herd.back()->setController(controller);
        herd.back()->SetBool("move", i % 2 == 0);
    }
    engine.Frame();

    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            // Goes round the herd, so a creature flips again after 300 / 5 = 60 frames. Neighbours
            // start in opposite states, which keeps the number moving between 149 and 151.
            Animator& animator = *herd[next++ % herd.size()];
            animator.SetBool("move", !animator.GetBool("move"));
        }
        engine.Frame();
    }
}

BENCHMARK(AnimateHerd)->Name("animation.ms");

}  // namespace
}  // namespace engine
