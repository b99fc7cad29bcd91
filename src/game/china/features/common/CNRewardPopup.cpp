/*
 * Turns reward kinds and amounts into lines of icon, name and number and shows them in popups.
 * CNRewardPopupItem::Config resolves a kind to a name function and a sprite, then writes what it
 * found over the template. Both popups build a line by cloning their template item under a parent
 * and configuring the clone; one lists a series of rewards, the other sets an arrow between two.
 * This code only displays rewards and credits nothing.
 */
#include "game/china/features/common/CNRewardPopup.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/KPXModify.h"
#include "game/china/platform/ChinaUi.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"

#include <algorithm>
#include <array>
#include <functional>

namespace game {
namespace {

// Each sku here also has a name in KPXModify::eggName. One added only to this list would get its
// icon but keep the template's name.
constexpr std::array<std::string_view, 6> EGGS = {"egg_standard",       "egg_premium",        "egg_betterRates",
                                                  "egg_rareGuaranteed", "egg_epicGuaranteed", "egg_babyGuaranteed"};

/// The kinds that name a text and a built-in sprite of their own.
struct Plain {
    std::string_view type;
    std::string_view tid;
    std::string_view pluralTid;  // after any count but one; empty: the same as `tid`
    std::string_view folder;     // empty: the shop's icons
    std::string_view sprite;
};
constexpr std::array<Plain, 4> PLAIN = {{
    {"coin", "TID_SC_NAME", "TID_SC_NAME_PLURAL", "", "icon_shop_coins_2"},
    {"gem", "TID_GEM", "", "", "icon_shop_gems_2"},
    {"goldfragment", "TID_GOLDEN_FRAGMENTS_NAME", "", "CN/UI/Icon/", "fragment"},
    {"hallExp", "TID_CN_DRAGONHALL_ITEMNAME01", "", "CN/UI/Icon/", "icon_hallExp"},
}};

using ChinaUi::Localize;

Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

std::shared_ptr<Sprite> ById(std::string_view id) {
    return GVAddressablesManager::Instance()->LoadAsset<Sprite>(id);
}

}  // namespace

DESCRIBE(CNRewardPopupItem, icon_other, t_number, t_name)
DESCRIBE(CNRewardPopup, parent, item)
DESCRIBE(PopupConversionReward, parent, item)

void CNRewardPopupItem::Config(const std::string& type, int num) {
    // The name is written again at a change of language; a text id stands for the name in the language of the moment.
    std::function<std::string()> name;
    std::shared_ptr<Sprite> icon;
    // The order of the branches matters: exact kinds come first, then parts of the sku. A sku
    // holding both "pet" and "dragon" is taken for a pet, because that test runs earlier.
    if (const auto plain = std::ranges::find(PLAIN, type, &Plain::type); plain != PLAIN.end()) {
        // One coin takes TID_SC_NAME, while 0 or 500 coins take TID_SC_NAME_PLURAL. Five gems keep
        // TID_GEM, as that row has no plural.
        name = [tid = std::string(num != 1 && !plain->pluralTid.empty() ? plain->pluralTid : plain->tid)] {
            return Localize(tid);
        };
        const std::string folder = plain->folder.empty() ? UIConstants::SHOP_ICONS_PATH() : std::string(plain->folder);
        icon = Resources::Load<Sprite>(folder + std::string(plain->sprite));
    } else if (std::ranges::find(EGGS, type) != EGGS.end()) {
        name = [type] { return KPXModify::eggName(type); };
        if (const Definition egg = Rule(DefinitionsCategory::EGGS, type))
            icon = Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + egg->Get("icon"));
    } else if (type.find("pet") != std::string::npos) {
        // The first pet of that sku in the rules' order, whether it is new to the player or comes as souls.
        const std::vector<Definition> pets =
            DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS);
        const auto pet = std::ranges::find_if(pets, [&](const Definition& d) { return d && d->Get("sku") == type; });
        // An unknown pet leaves before the amount is written, so its line stays wholly as the
        // template has it. An egg or dragon without a definition goes on and still gets its
        // number.
        if (pet == pets.end()) return;
        name = [tid = (*pet)->Get("tidName")] { return Localize(tid); };
        icon = PetPortraits::OrIcon(*pet);
    } else if (type.find("dragon") != std::string::npos) {
        if (const Definition dragon = Rule(DefinitionsCategory::DRAGONS, type))
            name = [tid = dragon->Get("tidName")] { return Localize(tid); };
        // The dragon as it looks now, in the skin it wears.
        if (const Shared<IDragonData> data = DragonManager::GetDragonData(type)) {
            // The name comes from the dragon's definition but the icon from its disguise's, loaded
            // by id. Without dragon data or a disguise definition the template's icon stays.
            if (const Definition skin = Rule(DefinitionsCategory::DISGUISES, data->disguise()))
                icon = ById(skin->Get("icon"));
        }
    } else {
        return;
    }
    // The number is captured by value because the function can run again after Config has
    // returned.
    if (t_number) ComposedText::Show(*t_number, [num] { return StringUtils::FormatNumber(num); });
    // A dragon without a definition leaves the function empty, and calling an empty std::function
    // throws, hence the test before the call. An empty text keeps the template's name.
    if (t_name && name && !name().empty()) ComposedText::Show(*t_name, std::move(name));
    if (icon_other && icon) icon_other->setSprite(std::move(icon));
}

Ptr<PopupController> CNRewardPopup::Load() {
    return PopupManager::LoadPopup(PATH);
}

// The popup must carry a CNRewardPopup, which receives the lines. They are added and the title set
// before Open, so the popup appears complete.
Ptr<PopupController> CNRewardPopup::Show(const std::vector<Entry>& rewards, std::string_view titleTid) {
    const Ptr<PopupController> popup = Load();
    const Ptr<CNRewardPopup> list = popup->GetComponent<CNRewardPopup>();
    for (const auto& [type, num] : rewards) list->Config(type, num);
    // The label is found by its path of object names inside the popup. If one of those objects is
    // renamed, the popup's own title stays.
    if (!titleTid.empty())
        if (const Ptr<SceneObject> title = popup->object().Find("window/title/label"))
            if (const Ptr<Localizer> label = title->GetComponent<Localizer>()) label->Localize(titleTid);
    popup->Open();
    return popup;
}

void CNRewardPopup::Config(const std::string& type, int num) {
    if (type.empty()) return;
    const Ptr<SceneObject> entry = item->Instantiate(parent.get(), Keep::Local);
    // The scale is copied from the template after the clone has its parent, so the line keeps the
    // size the template was given.
    entry->transform().setLocalScale(item->transform().localScale());
    // The clone is switched on by itself, so the template can stay inactive in the popup.
    entry->SetActive(true);
    entry->GetComponent<CNRewardPopupItem>()->Config(type, num);
}

// The children are created in the order they are read: original, arrow, target. The arrow depends
// only on the parent, so with an empty original type and a target of 50 gems the popup holds the
// arrow and then the gem line.
void PopupConversionReward::Config(const std::string& orignalType, int orignalNum, const std::string& targetType,
                                   int targetNum) {
    if (!orignalType.empty()) AddItem(orignalType, orignalNum);
    if (parent) {
        Image& arrow = *RectTransform::Create("Arrow", parent.get()).object().AddComponent<Image>();
        arrow.setSprite(Resources::Load<Sprite>(ARROW));
        arrow.transform().setLocalScale({1.f, 1.f, 1.f});
        // The native size is that of the sprite, so the sprite has to be set first.
        arrow.SetNativeSize();
        // The arrow is decoration and must not catch touches meant for what lies under it.
        arrow.setRaycastTarget(false);
    }
    if (!targetType.empty()) AddItem(targetType, targetNum);
}

void PopupConversionReward::AddItem(const std::string& type, int num) {
    // Without a template or a parent the side is left out, and the rest of the popup is still
    // built.
    if (!item || !parent) return;
    const Ptr<SceneObject> entry = item->Instantiate(parent.get(), Keep::Local);
    entry->transform().setLocalScale(item->transform().localScale());
    entry->SetActive(true);
    if (const Ptr<CNRewardPopupItem> line = entry->GetComponent<CNRewardPopupItem>()) line->Config(type, num);
}

}  // namespace game
