#include "engine/render/view/ShaderWarmUp.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlDevice.h"

namespace engine::ShaderWarmUp {
namespace {

std::vector<Ref<const Material>> materials;
size_t warmCount = 0;
double frameBudget = 0;

void WarmUp(GlDevice& device, const Material& material) {
    device.WarmUp(material, material.variant());
    for (const uint32_t added : material.shader()->source().warmVariants)
        device.WarmUp(material, material.variant() | added);
}

}  // namespace

void Add(const Material& material) {
    if (GlDevice::Current()) materials.emplace_back(&material);
}

void RepeatAll() {
    warmCount = 0;
}

void SetFrameBudget(double seconds) {
    frameBudget = std::max(seconds, 0.);
}

bool Waiting() {
    return warmCount < materials.size();
}

void Run(GlDevice& device) {
    if (warmCount >= materials.size()) return;
    const FrameCosts::Scope cost("shader warm-up");
    const double until = Time::Real() + frameBudget;
    size_t next = warmCount;
    while (next < materials.size()) {
        const Material* material = materials[next++];
        if (material && material->shader()) WarmUp(device, *material);
        if (frameBudget > 0 && Time::Real() >= until) break;
    }
    // Of those done, the ones that have gone since are let go; the rest wait for the next frame.
    const auto gone = std::remove_if(materials.begin(), materials.begin() + static_cast<std::ptrdiff_t>(next),
                                     [](const Ref<const Material>& material) { return !material; });
    warmCount = static_cast<size_t>(gone - materials.begin());
    materials.erase(gone, materials.begin() + static_cast<std::ptrdiff_t>(next));
}

}  // namespace engine::ShaderWarmUp
