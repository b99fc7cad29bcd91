/*
 * Fills the panel that names a reward and times its entry. InitAndAnimate is the way in: it stores
 * the reward, switches on the group that matches its type code, writes that type's labels, sets
 * the extra line and starts a timer, whose end raises OnAnimFinished. The stored reward is what
 * the tooltip, the share button and the end of the timer work from later. Labels and other
 * references may be unset, in which case that part is skipped. ShowSoulTextCN adds a hint under
 * the extra line, which shows while InitAndAnimate keeps that line active.
 */
#include "game/menus/rewards/RewardInfoUI.h"
#include "game/menus/popups/PopupInfoPet.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/ModifierIcon.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/menus/selection/MenuDragonSelector.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/share/ShareScreenDragon.h"
#include "game/platform/share/ShareScreenPet.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(RewardTypeSetup, type, rootObj, animTrigger, animDuration)
DESCRIBE(RewardInfoUI, m_typeSetups, m_extraInfoText, m_shareButton, m_petRarityTitle, m_petNameText,
         m_powerTooltipTrigger, m_goldenFragmentTitle, m_scTitle, m_pcTitle, m_goldenFragmentsSFX, m_scSFX, m_pcSFX,
         m_skinTitle, m_skinPower, m_dragonName, m_dragonDesc, m_dragonTierIconContainer, m_newPreysAnimator,
         m_healthText, m_energyText, m_speedText, m_fireTitle, m_firePower, OnRewardSCIn, OnRewardPCIn,
         OnRewardGoldenFragmentsIn, PlaySFX, OnShareButton)

namespace {

// ShowSoulTextCN both searches by this name and gives it to the copy it makes, which is how a
// second call finds the first copy instead of adding another.
constexpr std::string_view SOUL_TEXT_NAME = "PF_AddSoulText(Clone)";
constexpr std::string_view SOUL_TEXT_PATH = "prefab/PF_AddSoulText";

// The result may be null for an unknown sku, so callers test it or pass it on as an empty
// definition.
Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

std::string Amount(int64_t amount) {
    return StringUtils::FormatNumber(amount);
}

// An unset label is skipped, so a template may leave out labels it has no room for.
void Localize(const Ref<Localizer>& label, std::string_view tid, std::vector<std::string> parameters = {}) {
    if (label) label->Localize(tid, std::move(parameters));
}

// Rounds to the nearest whole number, halves away from zero: 18.4 gives 18 and 18.5 gives 19.
std::string WholeNumber(float value) {
    return StringUtils::FormatNumber(static_cast<int64_t>(std::round(value)));
}

}  // namespace

void RewardInfoUI::OnCreate() {
    m_animator = GetComponent<Animator>().get();
    if (m_powerTooltipTrigger)
        m_powerTooltipTrigger->OnGetTooltipData.Add({this, &RewardInfoUI::OnPowerTooltipTriggerGetData});
    // Starts with the groups hidden: an empty code matches no setup that has a type.
    SetRewardType({});
    if (m_shareButton) m_shareButton->SetActive(false);
}

// Takes back the handler that OnCreate added, as the trigger could otherwise call into a destroyed
// panel.
void RewardInfoUI::OnDestroy() {
    if (m_powerTooltipTrigger)
        m_powerTooltipTrigger->OnGetTooltipData.Remove({this, &RewardInfoUI::OnPowerTooltipTriggerGetData});
}

// Reads the reward at the moment the tooltip asks, so the answer follows whatever InitAndAnimate
// stored last.
void RewardInfoUI::OnPowerTooltipTriggerGetData(PowerTooltipTrigger* trigger) {
    if (!trigger || !m_reward || m_reward->type() != Metagame::RewardPet::TYPE_CODE) return;
    const Definition& pet = m_reward->def();
    // A pet without a definition gives an empty power definition, since there is no "powerup"
    // field to look up.
    trigger->SetTooltipData(pet ? Rule(DefinitionsCategory::POWERUPS, pet->Get("powerup")) : Definition{}, pet,
                            PowerIcon::Mode::PET, PowerIcon::DisplayMode::PREVIEW);
}

// Picks the share screen by type code. A type other than the three leaves the screen null, and no
// picture is taken.
void RewardInfoUI::OnShareButton() {
    if (!m_reward) return;
    const std::string& type = m_reward->type();
    Camera* camera = SceneController::GetMainCameraForCurrentScene().get();
    // Serves skins and dragons, which differ in the location and in how the dragon data is built.
    // The cast gives null if the location has no screen or one of another class, and then nothing
    // is captured.
    const auto dragonScreen = [camera](std::string_view location, Shared<IDragonData> dragon) -> Ptr<IShareScreen> {
        const Ptr<ShareScreenDragon> screen =
            dynamic_cast<ShareScreenDragon*>(ShareScreensManager::GetShareScreen(location).get());
        if (screen) screen->Init(location, camera, std::move(dragon), true, nullptr);
        return screen;
    };
    Ptr<IShareScreen> screen;
    if (type == "pet") {
        const Ptr<ShareScreenPet> pet =
            dynamic_cast<ShareScreenPet*>(ShareScreensManager::GetShareScreen("pet_acquired").get());
        if (pet) pet->Init("pet_acquired", camera, m_reward->sku(), nullptr);
        screen = pet;
    } else if (type == "skin") {
        screen = dragonScreen("skin_acquired", IDragonData::CreateFromSkin(m_reward->sku()));
    } else if (type == "dragon") {
        screen = dragonScreen("dragon_acquired", IDragonData::CreateFromDef(m_reward->def()));
    }
    if (screen) screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
}

// Looked up on first use and then kept. The result may be null, so callers check it.
Ptr<ShowHideAnimator> RewardInfoUI::showHideAnimator() {
    if (!m_showHideAnimator) m_showHideAnimator = GetComponent<ShowHideAnimator>().get();
    return m_showHideAnimator;
}

void RewardInfoUI::PlaySFX(const std::string& id) {
    if (!id.empty()) AudioController::Play(id);
}

// Hides the extra line as well as the groups that don't match, so text for that line has to be set
// after this call. A matching setup fires its animator trigger on each call, even if its group was
// already active.
void RewardInfoUI::SetRewardType(std::string_view rewardType) {
    if (m_extraInfoText) m_extraInfoText->object().SetActive(false);
    for (const RewardTypeSetup& setup : m_typeSetups) {
        const bool match = setup.type == rewardType;
        if (setup.rootObj) setup.rootObj->SetActive(match);
        if (match && m_animator && !setup.animTrigger.empty()) m_animator->SetTrigger(AnimatorName(setup.animTrigger));
    }
}

// Hides the groups and nothing else: the stored reward, the extra line and a running timer stay as
// they are.
void RewardInfoUI::Clear() {
    for (const RewardTypeSetup& setup : m_typeSetups) {
        if (setup.rootObj) setup.rootObj->SetActive(false);
    }
}

// A null reward returns before anything changes, so the previous reward stays up and its timer
// runs on.
void RewardInfoUI::InitAndAnimate(const RewardPtr& rewardData, const std::string& extraInfo) {
    if (!rewardData) return;
    m_reward = rewardData;
    if (const Ptr<ShowHideAnimator> animator = showHideAnimator()) animator->Show(false);
    const std::string& type = rewardData->type();
    SetRewardType(type);
    // A type that the template lacks shows no group, for the default time.
    const auto setup = std::ranges::find(m_typeSetups, type, &RewardTypeSetup::type);
    // Read from the setup of this type, this is the time until OnAnimationFinished, not the length
    // of the animator's clip.
    const float delay = setup != m_typeSetups.end() ? setup->animDuration : 1.f;

    const int64_t amount = rewardData->amount();
    if (type == "sc") {
        Localize(m_scTitle, "TID_EGG_REWARD_COINS", {Amount(amount)});
    } else if (type == "pc") {
        Localize(m_pcTitle, "TID_REWARD_PC", {Amount(amount)});
    } else if (type == "gf") {
        // The singular text is for exactly 1; 0 and 2 both take the plural one.
        Localize(m_goldenFragmentTitle, amount == 1 ? "TID_EGG_REWARD_FRAGMENT_SING" : "TID_EGG_REWARD_FRAGMENT",
                 {Amount(amount)});
    } else if (type == Metagame::RewardPet::TYPE_CODE) {
        FillPet(*rewardData);
    } else if (type == Metagame::RewardSkin::TYPE_CODE) {
        const Definition& skin = rewardData->def();
        if (skin) Localize(m_skinTitle, skin->Get("tidName"));
        if (skin && m_skinPower)
            m_skinPower->InitFromDefinition(Rule(DefinitionsCategory::POWERUPS, skin->Get("powerup")), skin, false,
                                            true);
    } else if (type == Metagame::RewardFire::TYPE_CODE) {
        const Definition& fire = rewardData->def();
        if (fire) Localize(m_fireTitle, fire->Get("tidName"));
        if (fire && m_firePower) m_firePower->InitFromDefinition(fire, fire, false, true, PowerIcon::Mode::FIRE);
    } else if (type == Metagame::RewardDragon::TYPE_CODE) {
        FillDragon(*rewardData);
    }

    // A copy, because the soul hint may replace the caller's text.
    std::string extra = extraInfo;
    if (type == Metagame::RewardPet::TYPE_CODE) {
        // The China edition's soul hint hangs under the extra line, which it holds open.
        const PetSoulData* souls = PetSoulManager::instance()->GetPetSoulDataWithSku(rewardData->sku());
        // Two spaces count as text for the emptiness test below, so the line object stays active,
        // and the hint parented to it with it, while nothing readable is drawn. They take the
        // place of any text the caller passed.
        if (souls && (souls->currentSoul != 0 || souls->currentRank != 0)) extra = "  ";
    }
    // Must come before the extra line is set, because it hides that line.
    SetRewardType(type);
    if (m_extraInfoText) {
        m_extraInfoText->object().SetActive(!extra.empty());
        m_extraInfoText->setText(extra);
    }
    if (m_shareButton) m_shareButton->SetActive(false);
    // Drops the timer of a reward shown just before, so two rewards in quick succession end with
    // one OnAnimFinished, counted from the later one.
    CancelCall("animFinished");
    CallAfter("animFinished", delay, {this, &RewardInfoUI::OnAnimationFinished});
}

// Without a definition the pet's labels keep their old text. Without a title rule for the rarity,
// the rarity title is hidden but the name is still written.
void RewardInfoUI::FillPet(const Metagame::Reward& reward) {
    const Definition& pet = reward.def();
    if (!pet) return;
    const std::string rarity = pet->Get("rarity");
    // The rule's sku is the rarity with a prefix: "rare" looks up "pet_rare".
    const Definition title = Rule(DefinitionsCategory::EGG_REWARDS, "pet_" + rarity);
    if (m_petRarityTitle) {
        m_petRarityTitle->object().SetActive(title != nullptr);
        if (title) {
            m_petRarityTitle->InitFromRarity(rarity,
                                             LocalizationManager::SharedInstance()->Localize(title->Get("tidName")));
            const Ptr<RarityTitle> shown = m_petRarityTitle->activeTitle();
            if (const Ptr<Text> text = shown ? shown->text() : nullptr) {
                // The text id is captured by value because the function may run after `title` is
                // gone; it looks the text up anew whenever it is called.
                ComposedText::Show(*text, [tid = title->Get("tidName")] {
                    return LocalizationManager::SharedInstance()->Localize(tid);
                });
                text->setColor(UIConstants::GetRarityColor(rarity));
            }
        }
    }
    Localize(m_petNameText, pet->Get("tidName"));
    // A duplicate is about to give way to its replacement: its power is not told.
    if (m_powerTooltipTrigger) {
        if (reward.WillBeReplaced()) {
            m_powerTooltipTrigger->CloseTooltip();
        } else {
            m_powerTooltipTrigger->OpenTooltip();
        }
    }
}

// Needs both the definition, for the texts, and the roster's data, for tier and stats; if either
// is missing, nothing changes. It also moves the menu's dragon selector to this dragon, a side
// effect outside the panel.
void RewardInfoUI::FillDragon(const Metagame::Reward& reward) {
    const Definition& def = reward.def();
    const auto dragon = DragonManager::GetDragonData(reward.sku());
    if (!def || !dragon) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (const Ptr<MenuDragonSelector> selector = menu ? menu->dragonSelector() : nullptr)
        selector->SetSelectedDragon(reward.sku());
    Localize(m_dragonName, "TID_DRAGON_UNLOCK", {def->Get("tidName")});
    Localize(m_dragonDesc, def->Get("tidDesc"));
    if (m_dragonTierIconContainer) {
        // Clears the icon of the dragon shown before. The loop ends because DestroyNow takes the
        // child out at once; a deferred removal would leave the same first child there for good.
        while (!m_dragonTierIconContainer->children().empty())
            m_dragonTierIconContainer->children().front()->DestroyNow();
        if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(dragon->tier()))
            icon->Instantiate(m_dragonTierIconContainer.get(), Keep::Local);
    }
    if (m_healthText) m_healthText->setText(WholeNumber(dragon->maxHealth()));
    if (m_energyText) m_energyText->setText(WholeNumber(dragon->baseEnergy()));
    // Shown at ten times the data's value and then rounded: 1.84 becomes 18.4 and reads 18.
    if (m_speedText) m_speedText->setText(WholeNumber(dragon->maxSpeed() * 10.f));
    if (m_newPreysAnimator) {
        const Definition previous = Rule(DefinitionsCategory::DRAGONS, def->Get("previousDragonSku"));
        const Definition tier = Rule(DefinitionsCategory::DRAGON_TIERS, def->Get("tier"));
        // The new-prey notice appears when this dragon opens a tier, that is, when the dragon
        // before it has another one. A dragon with no predecessor doesn't show it.
        if (previous && tier && previous->Get("tier") != tier->sku()) {
            m_newPreysAnimator->RestartShow();
        } else {
            m_newPreysAnimator->ForceHide(false);
        }
    }
}

void RewardInfoUI::OnAnimationFinished() {
    // Holds for the one pet with its own info popup, and not for a duplicate, which is about to
    // turn into something else.
    if (m_reward && m_reward->type() == Metagame::RewardPet::TYPE_CODE &&
        m_reward->sku() == PopupHalloweenPetInfo::PET_SKU && !m_reward->WillBeReplaced()) {
        PopupManager::EnqueuePopup(PopupHalloweenPetInfo::PATH);
    }
    // Raised after the popup is queued, so listeners find it already in line.
    OnAnimFinished.Invoke();
}

// The hint is a child of the extra line and can be seen only while that line is active. Without a
// line or a prefab, nothing is shown.
void RewardInfoUI::ShowSoulTextCN() {
    if (!m_extraInfoText) return;
    SceneObject& line = m_extraInfoText->object();
    Ptr<SceneObject> hint = line.FindDescendant(SOUL_TEXT_NAME);
    if (!hint) {
        const Ptr<SceneObject> prefab = Resources::LoadTemplate(SOUL_TEXT_PATH);
        if (!prefab) return;
        hint = prefab->Instantiate(&line, Keep::Local);
        // Set explicitly so that the search above finds this copy next time.
        hint->setName(std::string(SOUL_TEXT_NAME));
    }
    hint->SetActive(true);
}

}  // namespace game
