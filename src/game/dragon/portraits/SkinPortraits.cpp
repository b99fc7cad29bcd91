#include "game/dragon/portraits/SkinPortraits.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/portraits/ModelPortrait.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/IDragonData.h"

namespace game {
namespace SkinPortraits {
namespace {

/// Where a dragon's menu models lie when their name is not an id of its own.
constexpr std::string_view MODEL_FOLDER = "Game/Dragons/";

ModelPortrait::Gallery& gallery() {
    static ModelPortrait::Gallery kept;
    return kept;
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// The name of the menu model of the skin's dragon; a special dragon's is its first tier's.
std::string ModelName(const Definition& skin) {
    const std::string dragonSku = skin->GetAsString("dragonSku", "");
    const Definition dragon =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, dragonSku);
    if (!dragon) return {};
    if (dragon->GetAsString("type", "") == "special") {
        const Definition tier = DragonDataSpecial::GetBaseDragonTierDef(dragonSku);
        return tier ? tier->GetAsString("menuPrefab", "") : std::string();
    }
    return dragon->GetAsString("menuPrefab", "");
}

/// The id of the menu model of that name.
std::string ModelId(const std::string& name) {
    if (name.empty()) return {};
    return GVAddressablesManager::Instance()->ExistsResource(name) ? name : std::string(MODEL_FOLDER) + name;
}

/// Dresses a copy of the menu model in the skin, with no pets.
void Dress(SceneObject& model, const Definition& skin, const std::string& name) {
    if (const Ptr<Animator> animator = model.GetComponentInChildren<Animator>(true);
        animator && !animator->controller())
        animator->setController(Resources::Load<AnimatorController>(Replaced(name, "PF_", "AC_")));
    if (const Ptr<DragonEquip> equip = model.GetComponent<DragonEquip>()) {
        equip->setDragonSku(skin->GetAsString("dragonSku", ""));
        equip->EquipDisguise(skin->sku());
        equip->setShowPets(false);
    }
}

}  // namespace

std::shared_ptr<Sprite> Of(const Definition& skin, bool patient) {
    if (!skin) return nullptr;
    const std::string name = ModelName(skin);
    const std::string id = ModelId(name);
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    return gallery().Of(
        skin->sku(), patient, [&] { return id.empty() ? nullptr : assets.LoadTemplate(id); },
        [&] { return !id.empty() && assets.IsResourceAvailable(id); },
        [&](SceneObject& model) { Dress(model, skin, name); });
}

std::shared_ptr<Sprite> OrIcon(const Definition& skin) {
    if (!skin) return nullptr;
    if (std::shared_ptr<Sprite> portrait = Of(skin)) return portrait;
    return GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon"));
}

std::shared_ptr<Sprite> OfDragon(std::string_view dragonSku) {
    return OrIcon(IDragonData::GetDefaultDisguise(dragonSku));
}

bool Awaited(const Definition& skin) {
    if (!skin || !Graphics::Available() || gallery().Holds(skin->sku())) return false;
    // Whether the model is on the device, not whether it loads: loading it here would decode the model of every pill
    // in sight within one frame.
    const std::string id = ModelId(ModelName(skin));
    return !id.empty() && GVAddressablesManager::Instance()->IsResourceAvailable(id);
}

int drawn() {
    return gallery().drawn();
}

void Clear() {
    gallery().Clear();
}

}  // namespace SkinPortraits
}  // namespace game
