#include "engine/render/view/ShaderWarmUp.h"

#include "engine/base/FrameCosts.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlDevice.h"

namespace engine::ShaderWarmUp {
namespace {

std::vector<Ref<const Material>> materials;
size_t warmCount = 0;

}  // namespace

void Add(const Material& material) {
    if (GlDevice::Current()) materials.emplace_back(&material);
}

void RepeatAll() {
    warmCount = 0;
}

void Run(GlDevice& device) {
    if (warmCount == materials.size()) return;
    const FrameCosts::Scope cost("shader warm-up");
    for (const Material* material : std::span(materials).subspan(warmCount)) {
        if (!material || !material->shader()) continue;
        device.WarmUp(*material, material->variant());
        for (const uint32_t added : material->shader()->source().warmVariants)
            device.WarmUp(*material, material->variant() | added);
    }
    std::erase_if(materials, [](const Ref<const Material>& material) { return !material; });
    warmCount = materials.size();
}

}  // namespace engine::ShaderWarmUp
