#include "engine/render/view/ShaderWarmUp.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/FrameCosts.h"
#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlDevice.h"

namespace engine::ShaderWarmUp {
namespace {

std::vector<Ref<const Material>> materials;
size_t warmCount = 0;
double frameBudget = 0;
bool held = false;
bool inRun = false;
std::vector<std::shared_ptr<const Shader>> keptShaders;

/// Of the material at `warmCount`, how many of its ways of drawing were warmed up in a frame that ran out of time, and
/// of the way after those, how many steps, of how many.
size_t waysDone = 0;
size_t stepsDone = 0;
size_t stepsOfWay = 0;

/// How many ways a material is drawn that a warm-up makes ready: as it is, and with each of its shader's keywords
/// to warm added, those for runs only in a run. None for one that has gone or has no shader.
size_t WaysOf(const Material* material) {
    if (!material || !material->shader()) return 0;
    const ShaderSource& source = material->shader()->source();
    return 1 + source.warmVariants.size() + (inRun ? source.runWarmVariants.size() : 0);
}

uint32_t VariantOf(const Material& material, size_t way) {
    const ShaderSource& source = material.shader()->source();
    if (way == 0) return material.variant();
    if (way <= source.warmVariants.size()) return material.variant() | source.warmVariants[way - 1];
    return material.variant() | source.runWarmVariants[way - 1 - source.warmVariants.size()];
}

/// Takes the next step of warming up the material's next way of drawing.
void WarmUpStep(GlDevice& device, const Material& material) {
    const uint32_t variant = VariantOf(material, waysDone);
    if (stepsDone == 0) stepsOfWay = device.WarmUpSteps(material, variant);
    if (stepsDone < stepsOfWay) device.WarmUp(material, variant, stepsDone++);
    if (stepsDone >= stepsOfWay) {
        ++waysDone;
        stepsDone = 0;
    }
}

}  // namespace

void Add(const Material& material) {
    if (GlDevice::Expected()) materials.emplace_back(&material);
}

void RepeatAll() {
    warmCount = 0;
    waysDone = 0;
    stepsDone = 0;
}

void SetFrameBudget(double seconds) {
    frameBudget = std::max(seconds, 0.);
}

void HoldNext() {
    held = true;
}

bool Waiting() {
    return warmCount < materials.size();
}

void BeginRun() {
    inRun = true;
    // What loaded before, and lives on into the run, has its ways for runs warmed up too; the rest is passed over.
    RepeatAll();
}

void EndRun() {
    inRun = false;
    keptShaders.clear();
}

void Run(GlDevice& device) {
    // A hold is this frame's alone: one asked for in a frame with nothing to warm does not hold back the next.
    if (std::exchange(held, false) || warmCount >= materials.size()) return;
    const FrameCosts::Scope cost("shader warm-up");
    const double until = Time::Real() + frameBudget;
    // Each step of each way of drawing may have code of its own compiled, some milliseconds apiece: a frame that has
    // spent its time stops between two, and the next goes on with the rest of the material.
    size_t next = warmCount;
    while (next < materials.size()) {
        const Material* material = materials[next];
        if (waysDone < WaysOf(material)) WarmUpStep(device, *material);
        if (waysDone >= WaysOf(material)) {
            if (inRun && material && material->shader() &&
                std::ranges::find(keptShaders, material->shader()) == keptShaders.end())
                keptShaders.emplace_back(material->shader());
            ++next;
            waysDone = 0;
            stepsDone = 0;
        }
        if (frameBudget > 0 && Time::Real() >= until) break;
    }
    // Of those done, the ones that have gone since are let go; the rest wait for the next frame.
    const auto gone = std::remove_if(materials.begin(), materials.begin() + static_cast<std::ptrdiff_t>(next),
                                     [](const Ref<const Material>& material) { return !material; });
    warmCount = static_cast<size_t>(gone - materials.begin());
    materials.erase(gone, materials.begin() + static_cast<std::ptrdiff_t>(next));
}

}  // namespace engine::ShaderWarmUp
