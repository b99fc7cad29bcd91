#include "game/menus/pets/PetPortraits.h"

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/dragon/portraits/ModelPortrait.h"

namespace game {
namespace PetPortraits {
namespace {

ModelPortrait::Gallery& gallery() {
    static ModelPortrait::Gallery kept;
    return kept;
}

std::string ModelOf(const Definition& pet) {
    return pet->GetAsString("menuPrefab", "");
}

}  // namespace

std::shared_ptr<Sprite> Of(const Definition& pet, bool patient) {
    if (!pet) return nullptr;
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    const std::string model = ModelOf(pet);
    return gallery().Of(
        pet->sku(), patient, [&] { return assets.LoadTemplate(model); },
        [&] { return assets.IsResourceAvailable(model); });
}

std::shared_ptr<Sprite> OrIcon(const Definition& pet) {
    if (!pet) return nullptr;
    if (std::shared_ptr<Sprite> portrait = Of(pet)) return portrait;
    return GVAddressablesManager::Instance()->LoadAsset<Sprite>(pet->Get("icon"));
}

bool Awaited(const Definition& pet) {
    if (!pet || !Graphics::Available() || gallery().Holds(pet->sku())) return false;
    // Whether the model is on the device, not whether it loads: loading it here would decode the model of every pill
    // in sight within one frame, where the portraits themselves come one a frame.
    return GVAddressablesManager::Instance()->IsResourceAvailable(ModelOf(pet));
}

int drawn() {
    return gallery().drawn();
}

void Clear() {
    gallery().Clear();
    ModelPortrait::Clear();
}

}  // namespace PetPortraits
}  // namespace game
