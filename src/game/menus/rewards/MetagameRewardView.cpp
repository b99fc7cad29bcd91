/*
 * Turns one reward into a picture, a text and a power icon, or into a 3D preview with the same
 * text. `LookOf` chooses by reward type and touches no widget; the base `Refresh` then copies its
 * result to whichever widgets are wired. The 3D view first picks a loader or a currency pile, runs
 * the base `Refresh` for the rest, and falls back on the flat icon when it has no model to show.
 * Both work from the stored `m_reward`, so a change of language needs no more than another
 * `Refresh`.
 */
#include "game/menus/rewards/MetagameRewardView.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/widgets/DragControl.h"

namespace game {

DESCRIBE(MetagameRewardView, m_icon, m_iconLoader, m_rewardText, m_showNameForEggsAndPets, m_showNameForCurrencies,
         m_nameContainer, m_powerIcon, OnLanguageChanged)
DESCRIBE(MetagameRewardView3d, m_dragonLoader, m_petLoader, m_eggLoader, m_hcPreview, m_scPreview, m_dragControl)

namespace {

// A sku may have no definition, so callers test the result before they read from it.
Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

/// What the view shows of one reward.
struct Look {
    // Set when the picture can be had at once; otherwise `iconId` names it. Both stay empty for an
    // unknown type.
    std::shared_ptr<Sprite> sprite;
    std::string iconId;  ///< for the icon loader, or to load at once
    // Empty means there is no name to show, which also hides the name container.
    std::string text;
    // Null for a reward that brings no power; the power icon is then hidden.
    Definition power;
    Definition source;
};

// The flags drop names, not pictures. Without `nameForCurrencies` a currency still shows its bare
// amount, while without `nameForEggsAndPets` an egg or pet has no text at all. Skins, fires and
// dragons ignore both.
Look LookOf(const Metagame::Reward& reward, bool nameForEggsAndPets, bool nameForCurrencies) {
    Look look;
    const std::string& type = reward.type();
    const std::string amount = StringUtils::FormatNumber(reward.amount());
    if (type == "sc" || type == "pc" || type == "gf") {
        look.sprite = UIConstants::GetIconSprite(UIConstants::GetCurrencyIcon(reward.currency()));
        // The name is localized first and then put into the amount's own text. An amount of 1
        // passes false to `GetTID`, 2 passes true.
        look.text = nameForCurrencies
                        ? Localized("TID_REWARD_AMOUNT", {amount, Localized(reward.GetTID(reward.amount() > 1))})
                        : amount;
    } else if (type == "egg" || type == "multi_egg") {
        const Definition egg = Rule(DefinitionsCategory::EGGS, reward.sku());
        if (egg) look.sprite = Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + egg->Get("icon"));
        // The suffix joins the key before the lookup, so the plural is a text of its own: three
        // eggs without a definition ask for `TID_EGG_PLURAL`, one for `TID_EGG`.
        const std::string name =
            (egg ? egg->Get("tidName") : std::string("TID_EGG")) + (reward.amount() > 1 ? "_PLURAL" : "");
        if (nameForEggsAndPets) look.text = Localized("TID_REWARD_AMOUNT", {amount, Localized(name)});
    } else if (type == "pet") {
        const Definition pet = Rule(DefinitionsCategory::PETS, reward.sku());
        if (pet) {
            look.sprite = PetPortraits::Of(pet);
            // Filled only when there is no portrait. With both set and no icon loader, `Refresh`
            // would load this icon over the portrait.
            if (!look.sprite) look.iconId = pet->Get("icon");
            look.power = Rule(DefinitionsCategory::POWERUPS, pet->Get("powerup"));
            look.source = pet;
        }
        if (nameForEggsAndPets) look.text = Localized(pet ? pet->Get("tidName") : "TID_PET");
    } else if (type == "skin") {
        const Definition skin = Rule(DefinitionsCategory::DISGUISES, reward.sku());
        if (skin) {
            look.iconId = skin->Get("icon");
            look.power = Rule(DefinitionsCategory::POWERUPS, skin->Get("powerup"));
            look.source = skin;
        }
        look.text = Localized(skin ? skin->Get("tidName") : "TID_DISGUISE");
    } else if (type == "fire") {
        const Definition fire = Rule(DefinitionsCategory::FIRES, reward.sku());
        // Without a definition the text stays empty, unlike the other types, which have a
        // fallback.
        if (fire) {
            look.iconId = fire->Get("icon");
            look.text = Localized(fire->Get("tidName"));
        }
    } else if (type == "dragon") {
        // The picture is that of the dragon's default skin; the dragon's own definition gives only
        // the name.
        if (const Definition skin = IDragonData::GetDefaultDisguise(reward.sku())) look.iconId = skin->Get("icon");
        const Definition dragon = Rule(DefinitionsCategory::DRAGONS, reward.sku());
        look.text = Localized(dragon ? dragon->Get("tidName") : "Dragon");
    } else {
        look.text = "Unknown reward type";
    }
    return look;
}

}  // namespace

// MetagameRewardView

void MetagameRewardView::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void MetagameRewardView::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void MetagameRewardView::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // The call is virtual: in the 3D view a new language also clears the preview and loads it
    // again.
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) Refresh();
}

Ptr<RectTransform> MetagameRewardView::rectTransform() const {
    return GetComponent<RectTransform>();
}

void MetagameRewardView::InitFromReward(RewardPtr reward) {
    m_reward = std::move(reward);
    // Done here because `Refresh` returns at once for a null reward and could not hide the view.
    object().SetActive(m_reward != nullptr);
    Refresh();
}

void MetagameRewardView::Refresh() {
    if (!m_reward) return;
    Look look = LookOf(*m_reward, m_showNameForEggsAndPets, m_showNameForCurrencies);
    // A sprite already in hand goes to the loader as it is. Otherwise the loader gets the id, and
    // `m_icon` is left alone below because `look.sprite` is still null.
    if (m_iconLoader && look.sprite) {
        m_iconLoader->Show(look.sprite);
    } else if (m_iconLoader) {
        m_iconLoader->LoadAsync(look.iconId);
    } else if (!look.iconId.empty()) {
        // With no loader to do it later, the sprite is fetched now and reaches `m_icon` below.
        look.sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(look.iconId);
    }
    if (m_icon && look.sprite) {
        m_icon->setSprite(look.sprite);
        m_icon->setEnabled(true);
    }
    if (m_rewardText) m_rewardText->setText(look.text);
    if (m_nameContainer) m_nameContainer->SetActive(!look.text.empty());
    if (m_powerIcon) {
        m_powerIcon->object().SetActive(look.power != nullptr);
        m_powerIcon->InitFromDefinition(look.power, look.source, false, true);
    }
}

// MetagameRewardView3d

void MetagameRewardView3d::OnCreate() {
    if (m_dragonLoader) {
        m_dragonLoader->setDragonSku("");
        // Subscribed once for the life of the view, unlike the pet loader, which `Refresh`
        // subscribes for each load.
        m_dragonLoader->onDragonLoaded.Add({this, &MetagameRewardView3d::OnDragonLoaded});
    }
    // Starts with the previews off, whatever the scene had switched on.
    Clear();
}

void MetagameRewardView3d::OnDestroy() {
    // Still subscribed if the view goes away before a pet has loaded.
    if (m_petLoader) m_petLoader->OnLoadingComplete.Remove({this, &MetagameRewardView3d::OnPetLoadingComplete});
    if (m_dragonLoader) m_dragonLoader->onDragonLoaded.Remove({this, &MetagameRewardView3d::OnDragonLoaded});
}

// Empties the 3D side only; reward, text and flat icon stay. `Refresh` calls it first, since the
// next reward may use another loader and the old model would remain beside the new one.
void MetagameRewardView3d::Clear() {
    if (m_dragonLoader) {
        m_dragonLoader->setDragonSku("");
        m_dragonLoader->UnloadDragon();
        m_dragonLoader->object().SetActive(false);
    }
    if (m_petLoader) {
        m_petLoader->Unload();
        m_petLoader->object().SetActive(false);
    }
    if (m_eggLoader) {
        m_eggLoader->Unload();
        m_eggLoader->object().SetActive(false);
    }
    if (m_hcPreview) m_hcPreview->SetActive(false);
    if (m_scPreview) m_scPreview->SetActive(false);
    if (m_dragControl) {
        m_dragControl->setTarget(nullptr);
        m_dragControl->object().SetActive(false);
    }
}

// The target is the loader's own transform, not the model's, so it can be set before the load has
// brought a model in.
void MetagameRewardView3d::ShowWithDrag(SceneObject& loader) {
    loader.SetActive(true);
    if (!m_dragControl) return;
    m_dragControl->object().SetActive(true);
    m_dragControl->setTarget(&loader.transform());
}

void MetagameRewardView3d::Refresh() {
    if (!m_reward) return;
    Clear();
    const std::string& type = m_reward->type();
    const std::string& sku = m_reward->sku();
    // Turns true only where both the widget and any definition needed were found. A "gf" reward
    // has no branch below, so it shows its flat icon.
    bool preview = false;
    if (type == "skin" && m_dragonLoader) {
        if (const Definition skin = Rule(DefinitionsCategory::DISGUISES, sku)) {
            ShowWithDrag(m_dragonLoader->object());
            m_dragonLoader->LoadDragon(skin->Get("dragonSku"), sku, false, "");
            preview = true;
        }
    } else if (type == "fire" && m_dragonLoader) {
        // A fire has no model of its own: it is shown on the player's current dragon in its
        // equipped skin, which takes a user.
        const Ptr<UserProfile> user = UsersManager::currentUser();
        if (Rule(DefinitionsCategory::FIRES, sku) && user) {
            ShowWithDrag(m_dragonLoader->object());
            m_dragonLoader->LoadDragon(user->CurrentDragon, user->GetEquipedDisguise(user->CurrentDragon), false, sku);
            preview = true;
        }
    } else if (type == "dragon" && m_dragonLoader) {
        if (Rule(DefinitionsCategory::DRAGONS, sku)) {
            const Definition skin = IDragonData::GetDefaultDisguise(sku);
            ShowWithDrag(m_dragonLoader->object());
            m_dragonLoader->LoadDragon(sku, skin ? skin->sku() : "", false, "");
            preview = true;
        }
    } else if (type == "pet" && m_petLoader) {
        if (Rule(DefinitionsCategory::PETS, sku)) {
            ShowWithDrag(m_petLoader->object());
            // Removed first so that a second `Refresh` during a load does not leave the handler
            // subscribed twice.
            m_petLoader->OnLoadingComplete.Remove({this, &MetagameRewardView3d::OnPetLoadingComplete});
            m_petLoader->OnLoadingComplete.Add({this, &MetagameRewardView3d::OnPetLoadingComplete});
            m_petLoader->Load(sku);
            preview = true;
        }
    } else if ((type == "egg" || type == "multi_egg") && m_eggLoader) {
        if (Rule(DefinitionsCategory::EGGS, sku)) {
            // Eggs go without the drag control, which `Clear` has left off.
            m_eggLoader->object().SetActive(true);
            m_eggLoader->Load(sku);
            preview = true;
        }
    } else if (type == "sc" && m_scPreview) {
        m_scPreview->SetActive(true);
        preview = true;
    } else if (type == "pc" && m_hcPreview) {
        m_hcPreview->SetActive(true);
        preview = true;
    }
    MetagameRewardView::Refresh();
    // The base call may have enabled the image component; the object's own switch decides whether
    // it is seen beside a preview.
    if (m_icon) m_icon->object().SetActive(!preview);
    if (m_iconLoader) m_iconLoader->object().SetActive(false);
}

void MetagameRewardView3d::OnDragonLoaded(MenuDragonLoader* loader) {
    if (!loader) return;
    if (const Ptr<ParticleScaler> scaler = loader->GetComponentInChildren<ParticleScaler>(true)) scaler->DoScale();
}

void MetagameRewardView3d::OnPetLoadingComplete(MenuPetLoader* loader) {
    // A load that brought no pet keeps the subscription, which the next pet's `Refresh` or
    // `OnDestroy` removes.
    if (!loader || !loader->petInstance()) return;
    loader->pscaler()->DoScale();
    loader->OnLoadingComplete.Remove({this, &MetagameRewardView3d::OnPetLoadingComplete});
}

}  // namespace game
