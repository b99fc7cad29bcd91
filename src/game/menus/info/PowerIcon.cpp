/*
 * Shows one power, such as that of a skin, a pet or a special dragon, with its picture, texts,
 * level arrows, lock and the pet's soul rank badge. InitFromDefinition stores the power and its
 * source and redraws the icon; a later language change or pet soul update redraws from that stored
 * state. Tooltips are handed the same definitions and mode. InitPowerIconsWithDragonData sits
 * above this: it lists a dragon's powers for the current kind of run and deals them out to a row
 * of icons.
 */
#include "game/menus/info/PowerIcon.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PowerIcon, m_mode, m_displayMode, m_powerIcon, m_lockIcon, m_nameText, m_shortDescriptionText, m_emptyAnim,
         m_equippedAnim, m_tooltipArrowOffset, m_arrows, m_arrowColors)

namespace {

/// The China edition's badge of a pet's soul rank.
constexpr std::string_view CN_PET_LEVEL_ICON_PATH = "prefab/CNPetLevelIcon";

// An empty sku gives an empty Definition without asking the manager, so callers may pass on a
// field that was not filled in.
Definition Find(std::string_view category, std::string_view sku) {
    if (sku.empty()) return {};
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

// Follows the "powerup" field of a skin or pet to its entry among the powerups. An empty source
// gives an empty power.
Definition PowerOf(const Definition& source) {
    return source ? Find(DefinitionsCategory::POWERUPS, source->Get("powerup")) : Definition{};
}

std::string Localized(std::string_view tid) {
    return tid.empty() ? std::string() : LocalizationManager::SharedInstance()->Localize(tid);
}

}  // namespace

void PowerIcon::OnCreate() {
    if (const Ptr<PowerTooltipTrigger> own = trigger()) {
        own->OnGetTooltipData.Add({this, &PowerIcon::OnPowerTooltipTriggerGetData});
        own->OnTooltipOpen.Add({this, &PowerIcon::OnTooltipOpen});
    }
    // Heard from creation to destruction, so a disabled icon keeps up with soul changes, unlike
    // language changes, which are heard only while enabled.
    Messenger::AddListener<MessengerEvents::PET_SOUL_UPDATE>({this, &PowerIcon::OnPetSoulUpdate});
    // The skins screen shows no pets, and so no soul ranks.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The early returns come after the subscriptions: an icon without a badge still answers
    // tooltips and soul updates, and UpdateCNPetLevel then does nothing.
    if (!menu || menu->currentScreen() == MenuScreen::SKINS) return;
    const Ptr<SceneObject> place = object().Find("MiniIcon");
    if (!place) return;
    if (const Ptr<SceneObject> badge = Resources::LoadTemplate(CN_PET_LEVEL_ICON_PATH))
        cnPetLevelIcon = badge->Instantiate(place.get(), Keep::Local).get();
}

// Puts the new badge in order even if no definition has been given to the icon yet.
void PowerIcon::OnStart() {
    UpdateCNPetLevel({});
}

void PowerIcon::OnPetSoulUpdate(const std::string& petSku) {
    RefreshTexts();
    UpdateCNPetLevel(petSku);
}

// Hides the badge's rank children, then shows one. A pet with configured souls at rank 2 shows
// "Level2"; without soul data or configuration it shows "LevelNo". A child for a further rank must
// join the list of names, or it would stay on once shown.
void PowerIcon::UpdateCNPetLevel(std::string_view petSku) {
    if (!cnPetLevelIcon) return;
    cnPetLevelIcon->SetActive(m_mode == Mode::PET);
    for (const std::string_view name : {"LevelNo", "Level0", "Level1", "Level2", "Level3"})
        if (const Ptr<SceneObject> child = cnPetLevelIcon->Find(name)) child->SetActive(false);
    // The icon's own source wins over the argument, so an update about another pet cannot change
    // this badge. The argument counts only while there is no source.
    const std::string pet = m_sourceDef ? m_sourceDef->sku() : std::string(petSku);
    const PetSoulData* souls = pet.empty() ? nullptr : PetSoulManager::instance()->GetPetSoulDataWithSku(pet);
    const std::string shown = souls && souls->HasConfig() ? fmt::format("Level{}", souls->currentRank) : "LevelNo";
    if (const Ptr<SceneObject> child = cnPetLevelIcon->Find(shown)) child->SetActive(true);
}

void PowerIcon::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::PET_SOUL_UPDATE>({this, &PowerIcon::OnPetSoulUpdate});
    if (m_trigger) {
        m_trigger->OnGetTooltipData.Remove({this, &PowerIcon::OnPowerTooltipTriggerGetData});
        m_trigger->OnTooltipOpen.Remove({this, &PowerIcon::OnTooltipOpen});
    }
}

Ptr<PowerTooltipTrigger> PowerIcon::trigger() {
    if (!m_trigger) m_trigger = GetComponentInChildren<PowerTooltipTrigger>(true).get();
    return m_trigger;
}

void PowerIcon::OnPowerTooltipTriggerGetData(PowerTooltipTrigger* trigger) {
    if (trigger) trigger->SetTooltipData(m_powerDef, m_sourceDef, m_mode, m_displayMode);
}

void PowerIcon::OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* opener) {
    if (!tooltip || !opener || opener != trigger().get()) return;
    // A tooltip that does not implement IPowerTooltip keeps its content and gets just the arrow
    // offset.
    if (auto* power = dynamic_cast<IPowerTooltip*>(tooltip))
        power->InitTooltip(m_powerDef, m_sourceDef, m_mode, m_displayMode);
    tooltip->SetArrowOffset(m_tooltipArrowOffset);
}

void PowerIcon::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PowerIcon::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PowerIcon::OnBroadcastSignal(BroadcastEventType type, const BroadcastEventInfo&) {
    if (type == BroadcastEventType::LANGUAGE_CHANGED) RefreshTexts();
}

void PowerIcon::InitFromDefinition(Definition powerDef, Definition sourceDef, bool locked, bool animate, Mode mode) {
    // The mode is set first because the other overload reads it for the picture folder, the texts
    // and the badge.
    m_mode = mode;
    InitFromDefinition(std::move(powerDef), std::move(sourceDef), locked, animate);
}

// An empty power still replaces the stored one, so tooltips and texts no longer use the old power.
// The picture, arrows and lock are then left alone, as the icon goes to its empty or hidden state.
void PowerIcon::InitFromDefinition(Definition powerDef, Definition sourceDef, bool locked, bool animate) {
    m_powerDef = std::move(powerDef);
    m_sourceDef = std::move(sourceDef);
    SetVisible(static_cast<bool>(m_powerDef), animate);
    if (!m_powerDef) return UpdateCNPetLevel({});
    if (m_powerIcon) {
        const std::string& folder =
            m_mode == Mode::FIRE ? UIConstants::FIRE_ICONS_PATH() : UIConstants::POWER_ICONS_PATH();
        if (auto sprite = Resources::Load<Sprite>(folder + m_powerDef->Get("icon"))) m_powerIcon->setSprite(sprite);
    }
    RefreshArrows();
    RefreshTexts();
    SetLocked(locked);
    UpdateCNPetLevel({});
}

// With both animators the icon swaps between an equipped and an empty look and its own object is
// not touched. Otherwise its own animator shows or hides it, or failing that the object is
// switched directly.
void PowerIcon::SetVisible(bool visible, bool animate) {
    if (m_equippedAnim && m_emptyAnim) {
        m_equippedAnim->Set(visible, animate);
        m_emptyAnim->Set(!visible, animate);
    } else if (const Ptr<ShowHideAnimator> own = GetComponent<ShowHideAnimator>()) {
        own->Set(visible, animate);
    } else {
        object().SetActive(visible);
    }
}

void PowerIcon::RefreshArrows() {
    m_level = m_powerDef ? m_powerDef->GetAsInt("level", 0) : 0;
    for (size_t i = 0; i < m_arrows.size(); ++i) {
        if (!m_arrows[i]) continue;
        const bool on = static_cast<int>(i) < m_level;
        m_arrows[i]->object().SetActive(on);
        // Lit arrows share one colour, chosen by level and held at the last one. Level 3 with two
        // colours lights arrows 0 to 2 and takes colour min(2, 1) = 1.
        if (on && !m_arrowColors.empty() && m_level > 0)
            m_arrows[i]->setColor(m_arrowColors[std::min<size_t>(m_level - 1, m_arrowColors.size() - 1)]);
    }
}

void PowerIcon::RefreshTexts() {
    if (m_nameText) m_nameText->Localize(m_powerDef ? m_powerDef->Get("tidName") : std::string());
    if (!m_shortDescriptionText) return;
    std::string description;
    if (m_powerDef) {
        switch (m_mode) {
            case Mode::SPECIAL_DRAGON: description = Localized(m_powerDef->Get("tidDescShort")); break;
            case Mode::FIRE: description = Localized(m_powerDef->Get("tidDescription")); break;
            default:
                description = DragonPowerUp::GetDescription(m_powerDef, true, m_mode == Mode::PET,
                                                            m_sourceDef ? m_sourceDef->sku() : std::string_view());
                break;
        }
    }
    // This is plain text, already localized, so it has to be built again whenever the language
    // changes.
    m_shortDescriptionText->setText(description);
}

void PowerIcon::SetLocked(bool locked) {
    if (m_lockIcon) m_lockIcon->SetActive(locked);
    if (m_powerIcon) m_powerIcon->setColor(locked ? Color{0.5f, 0.5f, 0.5f, 1.f} : Color::white);
}

// Position in the list decides the icon: the skin first, then special powers, then pets. A special
// dragon at power level 2 with one pet fills icon 0 with the skin, 1 and 2 with its powers and 3
// with the pet; further icons are switched off. The three vectors must grow together, which add()
// sees to.
void PowerIcon::InitPowerIconsWithDragonData(std::span<PowerIcon* const> icons, const IDragonData& dragon) {
    std::vector<Definition> powers;
    std::vector<Definition> sources;
    std::vector<Mode> modes;
    const auto add = [&](Definition power, Definition source, Mode mode) {
        powers.push_back(std::move(power));
        sources.push_back(std::move(source));
        modes.push_back(mode);
    };
    const SceneMode run = SceneController::mode();
    std::string skinSku = dragon.disguise();
    // A bonus run counts the dragon's default skin, not the one it wears.
    if (run == SceneMode::BONUS) {
        const Definition defaultSkin = IDragonData::GetDefaultDisguise(dragon.sku());
        skinSku = defaultSkin ? defaultSkin->sku() : std::string();
    }
    const Definition skin = Find(DefinitionsCategory::DISGUISES, skinSku);
    // Added even when the skin has no power, so that the following powers do not slide into the
    // first icon.
    add(PowerOf(skin), skin, Mode::SKIN);
    if (const auto* special = dynamic_cast<const DragonDataSpecial*>(&dragon)) {
        const auto& specialPowers = special->specialPowerDefsByOrder();
        // Power levels count from 1 and the list from 0. Level 0 adds nothing, and a level above
        // the number of powers stops at the last.
        for (int i = 1; i <= special->powerLevel() && i <= static_cast<int>(specialPowers.size()); ++i)
            add(specialPowers[i - 1], dragon.def(), Mode::SPECIAL_DRAGON);
    }
    if (run != SceneMode::BOSS && run != SceneMode::BONUS) {
        for (const std::string& petSku : dragon.pets()) {
            const Definition pet = Find(DefinitionsCategory::PETS, petSku);
            add(PowerOf(pet), pet, Mode::PET);
        }
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        PowerIcon* icon = icons[i];
        if (!icon) continue;
        if (i < powers.size() && powers[i]) {
            // Needed because an icon with both animators does not switch its own object on, and an
            // earlier call may have switched it off.
            icon->object().SetActive(true);
            icon->InitFromDefinition(powers[i], sources[i], false, false, modes[i]);
        } else if (i == 0 && dragon.type() == DragonType::CLASSIC) {
            icon->object().SetActive(true);
            icon->InitFromDefinition({}, dragon.def(), false, false);
        } else {
            icon->object().SetActive(false);
        }
    }
}

}  // namespace game
