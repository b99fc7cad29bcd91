/*
 * Shows the events as tabs, with the chosen event's tasks and chests on a page, and pays the
 * rewards that are claimed. OnStart or a fresh server reply builds the tabs; selecting one clears
 * the page and fills it with task rows and chest boxes from the manager's data. Rows, boxes and
 * the chest's contents popup work on that data directly: a claim is set there first, then paid
 * through CNEventRewardBag, then saved. The bag fills the reward slots while it gathers the
 * totals. Claiming a premium egg can close the popup, because the menu opens the egg.
 */
#include "game/china/features/events/PopupCNEvent.h"

#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingEnums.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

#include <fmt/core.h>

namespace game {
namespace {

// A list without chests takes over their room: it is 175 units taller than one with chests and its
// place is shifted by 70. The two pairs belong together.
constexpr Vec2 TASKS_WITH_CHESTS_AT = {5, 0};
constexpr Vec2 TASKS_WITH_CHESTS_SIZE = {1090, 535};
constexpr Vec2 TASKS_ALONE_AT = {5, -70};
constexpr Vec2 TASKS_ALONE_SIZE = {1090, 710};
constexpr float LEFT_RESIZE_DELAY = 0.5f;    // seconds
constexpr float RIGHT_RESIZE_DELAY = 0.25f;  // seconds
constexpr float ROW_GAP = 10;
// Rewards beyond this many are still paid, but have no slot to show in.
constexpr size_t SLOTS = 3;

using ChinaUi::Localize;

/// The servers may send a text or a text id.
std::string ServerText(const std::string& text) {
    return text.starts_with("TID_") ? Localize(text) : text;
}

Definition Rule(std::string_view category, std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
}

UserProfile& User() {
    return *UsersManager::currentUser();
}

/// The slot's own object: the parent of its text's parent.
Ptr<SceneObject> SlotOf(const Ref<Text>& text) {
    // The prefabs have to keep this nesting: with one level more or less between slot and text,
    // the callers would hide and show the wrong object.
    const Ptr<SceneObject> parent = text ? text->object().parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

void SetAutoSize(const Ref<Text>& text, bool on) {
    if (text) text->setAutoSize(on);
}

}  // namespace

DESCRIBE(PopupCNSubEvent, text_desc, text_process, bt_reward, text_reward, text_all, image_all)
DESCRIBE(PopupCNExtra, t_process)
DESCRIBE(PopupCNExtraList, text_all, image_all, bt_reward, text_reward)
DESCRIBE(PopupCNEventTab, m_eventbt, m_eventitem, m_eventextra, m_content_left, m_content_right, m_content_extra,
         m_specialpanel, texture_selected, texture_unselect, text_eventdesc, text_eventtime, text_eventremaintime,
         text_totalprocess, scroll_subevent, minVersionObj, eventContentObj, CloseSelf)

// ---------------------------------------------------------------------------------------------------------------------
// Rewards

void CNEventRewardBag::Add(CNEventRewardType type, int amount, const std::string& sku,
                           const std::vector<Ref<Text>>& texts, const std::vector<Ref<Image>>& images) {
    // The switch adds the reward to the totals and chooses a text and a picture; the lines after
    // it put those into the next slot. It is meant to be called once for each reward, in the order
    // in which they are shown, on a bag that started empty.
    std::string shown;
    std::shared_ptr<Sprite> sprite;
    bool autoSize = false;
    switch (type) {
        // Rewards of one kind add up: each shows in its own slot and each is paid.
        case CNEventRewardType::REWARD_TYPE_COIN:
            coin += amount;
            shown = StringUtils::FormatNumber(amount);
            sprite = Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + "icon_shop_coins_2");
            break;
        case CNEventRewardType::REWARD_TYPE_GEM:
            gem += amount;
            shown = StringUtils::FormatNumber(amount);
            sprite = Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + "icon_shop_gems_2");
            break;
        case CNEventRewardType::REWARD_TYPE_STANDARD_EGG:
        case CNEventRewardType::REWARD_TYPE_GOLDEN_EGG: {
            const std::string egg =
                type == CNEventRewardType::REWARD_TYPE_STANDARD_EGG ? "egg_standard" : "egg_premium";
            // Eggs and pets share one list of skus, and Collect later tells them apart by that
            // text.
            allreward.push_back(egg);
            shown = KPXModify::eggName(egg);
            // A name, as a pet's: in some languages it is longer than the slot and would run into the next one.
            autoSize = true;
            if (const Definition def = Rule(DefinitionsCategory::EGGS, egg))
                sprite = Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + def->Get("icon"));
            break;
        }
        case CNEventRewardType::REWARD_TYPE_PET: {
            Definition pet;
            for (const Definition& def :
                 DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS)) {
                if (def->Get("sku") == sku) pet = def;
            }
            // An unknown pet takes no slot and gives nothing.
            if (!pet) return;
            allreward.push_back(sku);
            shown = Localize(pet->Get("tidName"));
            autoSize = true;
            sprite = PetPortraits::OrIcon(pet);
            break;
        }
        case CNEventRewardType::REWARD_TYPE_PET_PIECE:
            goldennumber += amount;
            if (amount > 0) shown = StringUtils::FormatNumber(amount);
            sprite = Resources::Load<Sprite>("CN/UI/Icon/fragment");
            break;
        default: break;
    }
    // The index also counts rewards that find no slot. Four coin rewards of 100 show in at most
    // three slots, yet coin is 400.
    if (listindex >= SLOTS || listindex >= texts.size()) {
        ++listindex;
        return;
    }
    const Ref<Text>& text = texts[listindex];
    // An empty text or a missing picture leaves what the slot already holds.
    if (text && !shown.empty()) {
        text->setText(shown);
        SetAutoSize(text, autoSize);
    }
    if (listindex < images.size() && images[listindex] && sprite) images[listindex]->setSprite(sprite);
    // The slots start hidden by the owner's OnCreate, so those without a reward stay out of sight.
    if (const Ptr<SceneObject> slot = SlotOf(text)) slot->SetActive(true);
    ++listindex;
}

bool CNEventRewardBag::HasPremiumEgg() const {
    return std::ranges::any_of(allreward,
                               [](const std::string& sku) { return sku.find("egg_premium") != std::string::npos; });
}

// Pays what Add gathered and lists it in the reward popup. The bag is not emptied, so a second
// call would pay again: both claim handlers set hasClaimed before they get here. Payment does not
// depend on the popup; without one, just the lines are missing.
void CNEventRewardBag::Collect() const {
    const Ptr<PopupController> popup = CNRewardPopup::Load();
    const Ptr<CNRewardPopup> lines = popup ? popup->GetComponent<CNRewardPopup>() : nullptr;
    const auto line = [&](const std::string& type, int64_t amount) {
        if (lines) lines->Config(type, static_cast<int>(amount));
    };
    if (popup) popup->Open();
    UserProfile& user = User();
    // Coins and gems are paid as sums: rewards of 100 and 200 coins become one payment and one
    // line of 300.
    if (coin != 0) {
        user.EarnCurrency(Currency::SOFT, coin, false, EEconomyGroup::CN_EVENT);
        line("coin", coin);
    }
    if (gem != 0) {
        user.EarnCurrency(Currency::HARD, gem, false, EEconomyGroup::CN_EVENT);
        line("gem", gem);
    }
    for (const std::string& sku : allreward) {
        // The sku's text decides the kind, so a pet's sku has to contain "pet", and an egg's one
        // of the two egg names below.
        if (sku.find("pet") != std::string::npos) {
            if (user.petCollection()->IsPetUnlocked(sku)) {
                // A pet the player has is paid as its rarity's duplicate.
                const Definition pet = Rule(DefinitionsCategory::PETS, sku);
                // The rule is found by rarity: a pet whose rarity is "rare" is looked up as
                // "pet_rare". It pays coins, or gems when its coins are below 1.
                const Definition duplicate =
                    pet ? Rule(DefinitionsCategory::EGG_REWARDS, "pet_" + pet->Get("rarity")) : nullptr;
                const int64_t coins = duplicate ? duplicate->GetAsLong("duplicateCoinsGiven") : 0;
                if (coins >= 1) {
                    user.EarnCurrency(Currency::SOFT, coins, false, EEconomyGroup::CN_EVENT);
                    line("coin", coins);
                } else {
                    const int64_t gems = duplicate ? duplicate->GetAsLong("duplicateGemsGiven") : 0;
                    user.EarnCurrency(Currency::HARD, gems, false, EEconomyGroup::CN_EVENT);
                    line("gem", gems);
                }
            } else {
                KPXManager::instance()->CheckAndUnlockPet(sku, 1);
                line(sku, 1);
            }
        } else if (sku.find("egg_premium") != std::string::npos) {
            if (const Shared<Egg> egg = Egg::CreateFromDef(Rule(DefinitionsCategory::EGGS, sku))) {
                // A premium egg does not go into the inventory as a standard one does. It is made
                // ready and handed straight to the menu's opening flow.
                egg->ChangeState(EggState::READY);
                if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
                    menu->StartOpenEggFlow(egg);
            }
            line(sku, 1);
        } else if (sku.find("egg_standard") != std::string::npos) {
            EggManager::AddEggToInventory(Egg::CreateFromSku("egg_standard"));
            line("egg_standard", 1);
        }
    }
    // The golden fragments of every pet-piece reward, paid once as their sum.
    if (goldennumber > 0) {
        user.EarnCurrency(Currency::GOLDEN_FRAGMENTS, goldennumber, false, EEconomyGroup::CN_EVENT);
        line("goldfragment", goldennumber);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// A task

void PopupCNSubEvent::OnCreate() {
    // All slots are hidden first and the button starts as unfinished; Init then shows the slots in
    // use and changes the button for a claimable or claimed task. Running this after Init would
    // undo its work.
    for (const Ref<Text>& text : text_all) {
        if (const Ptr<SceneObject> slot = SlotOf(text)) slot->SetActive(false);
    }
    SetButton(false, "TID_CNEVENT_AWARD_UNFINISH");
    if (bt_reward) bt_reward->onClick().Add({this, &Self::OnClaimClick});
}

void PopupCNSubEvent::SetButton(bool interactable, std::string_view tid) {
    if (bt_reward) bt_reward->setInteractable(interactable);
    if (text_reward) text_reward->setText(Localize(tid));
}

// The row keeps the addresses of the event and the task, not copies, so a claim made here is what
// the manager sees and saves. Both have to outlive the row's use of them.
void PopupCNSubEvent::Init(CNEventData& event, CNSubEvent& task) {
    m_event = &event;
    m_task = &task;
    if (text_desc) text_desc->setText(Localize(task.subEventDesc, {StringUtils::FormatNumber(task.subEventCount)}));
    if (text_process) text_process->setText(fmt::format("{} / {}", task.currentSubEventCount, task.subEventCount));
    trackingEventid = event.eventID + "_" + std::to_string(task.subEventID);
    // Claimed is tested first, because a claimed task is normally finished too and would get its
    // claim button back.
    if (task.hasClaimed) {
        IsClaimedUI(true);
    } else if (task.IsSubEventFinished()) {
        SetButton(true, "TID_CNEVENT_AWARD_GET");
        if (text_process && text_process->object().parent()) text_process->object().parent()->SetActive(false);
    }
    // Starts from an empty bag; filling the old one again would double the sums and carry on after
    // its last slot.
    m_rewards = {};
    for (const CNSubEventReward& reward : task.subEventReward)
        m_rewards.Add(reward.subRewardType, reward.subRewardAmount, reward.subRewardSku, text_all, image_all);
}

void PopupCNSubEvent::IsClaimedUI(bool claimed) {
    if (claimed) SetButton(false, "TID_CNEVENT_AWARD_GOT");
}

void PopupCNSubEvent::OnClaimClick() {
    if (!m_task || m_task->hasClaimed || !m_task->IsSubEventFinished()) return;
    // Set before anything is paid: a second click stops at the check above, and the save in
    // DoCollect already includes the claim.
    m_task->hasClaimed = true;
    IsClaimedUI(true);
    DoCollect();
    // A type number without an enumerator has no name and is tracked by the number itself, for
    // instance "40".
    const std::string name = EnumName(m_task->subEventType).empty()
                                 ? std::to_string(static_cast<int>(m_task->subEventType))
                                 : std::string(EnumName(m_task->subEventType));
    // Tracked reward by reward with the server's amounts, so two coin rewards are reported
    // separately although they were paid as one sum.
    for (const CNSubEventReward& reward : m_task->subEventReward) {
        GVTrackingManager::Instance()->Notify_CNEventReward(trackingEventid, m_event->eventTitle + "_" + name,
                                                            EnumName(reward.subRewardType), reward.subRewardAmount);
    }
}

void PopupCNSubEvent::DoCollect() {
    m_rewards.Collect();
    // The claim is kept with what it gave.
    CNEventManager::SharedInstance()->SaveEventProgress();
    // What was earned sits in the profile and the claim in the preferences, so both are saved at
    // the same point and neither gets ahead of the other.
    PersistenceFacade::instance()->Save_Request(true);
    if (text_process && text_process->object().parent()) text_process->object().parent()->SetActive(false);
    // Coins, gems and fragments are not in allreward, so a premium egg together with 100 gems
    // still closes the popup; together with a pet or a second egg it stays open.
    if (m_rewards.allreward.size() == 1 && m_rewards.allreward.front() == "egg_premium") {
        if (const Ptr<PopupCNEventTab> tab = GetComponentInParents<PopupCNEventTab>()) tab->CloseSelf();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// A chest

void PopupCNExtra::OnCreate() {
    // Init may have run before and found these already. The click listener is added here and not
    // in Init, so filling the box again does not add a second one.
    if (!button) button = GetComponent<Button>().get();
    if (!image) image = GetComponent<Image>().get();
    if (button) button->onClick().Add({this, &Self::OnClickBox});
}

// Picture names are made of the box number and the state: the second chest, ready to open, loads
// "box2enable". A missing picture leaves the old one.
void PopupCNExtra::SetSprite(std::string_view state) {
    if (image) {
        if (const std::shared_ptr<Sprite> sprite =
                Resources::Load<Sprite>(fmt::format("CN/UI/Box/box{}{}", indexbox, state)))
            image->setSprite(sprite);
    }
}

void PopupCNExtra::Init(CNExtraReward& chest, int index, int finished) {
    // It may be filled before its panel is first shown.
    if (!button) button = GetComponent<Button>().get();
    if (!image) image = GetComponent<Image>().get();
    m_chest = &chest;
    // The pictures are numbered from 1, the list of chests from 0.
    indexbox = index + 1;
    iscanreward = false;
    if (chest.hasClaimed) {
        SetSprite("open");
        if (button) button->setInteractable(false);
    } else if (finished < chest.extraRewardConditionAmount) {
        // With a condition of 3, two finished tasks end here and three reach the branch below. The
        // button is left alone, so a chest that is not ready can still be clicked to see its
        // contents.
        SetSprite("disable");
    } else {
        SetSprite("enable");
        iscanreward = true;
    }
    if (t_process)
        t_process->setText(Localize("TID_CNEVENT_EXTRA1") + std::to_string(chest.extraRewardConditionAmount) +
                           Localize("TID_CNEVENT_EXTRA2"));
}

// Shows what is in the chest; iscanreward tells the new popup whether to offer the claim. The box
// passes its own object along so that it can be redrawn once the claim is made.
void PopupCNExtra::OnClickBox() {
    if (!m_chest) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCNExtraList::PATH);
    if (!popup) return;
    popup->Open();
    popup->GetComponent<PopupCNExtraList>()->Init(*m_chest, iscanreward, &object());
}

// Called by the contents popup after a claim. It reads hasClaimed, so that has to be set first.
void PopupCNExtra::UpdateUIBox() {
    if (!m_chest || !m_chest->hasClaimed) return;
    SetSprite("open");
    iscanreward = false;
    if (button) button->setInteractable(false);
}

// ---------------------------------------------------------------------------------------------------------------------
// A chest's contents

void PopupCNExtraList::OnCreate() {
    for (const Ref<Text>& text : text_all) {
        if (const Ptr<SceneObject> slot = SlotOf(text)) slot->SetActive(false);
    }
    // Unfinished is the default, and Init leaves it in place for a chest that is neither claimed
    // nor claimable.
    SetButton(false, "TID_CNEVENT_AWARD_UNFINISH");
    if (bt_reward) bt_reward->onClick().Add({this, &Self::OnClaimClick});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupCNExtraList::OnDestroy() {
    // Paired with the listener added in OnCreate, so that no broadcast reaches a popup that no
    // longer exists.
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupCNExtraList::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED && text_reward) text_reward->setText(Localize(m_buttonTid));
}

void PopupCNExtraList::SetButton(bool interactable, std::string_view tid) {
    // Kept so that a change of language can write the same message anew.
    m_buttonTid = tid;
    if (bt_reward) bt_reward->setInteractable(interactable);
    if (text_reward) text_reward->setText(Localize(tid));
}

// canClaim is the box's judgement from when the page was filled; the chest's condition is not
// tested again here.
void PopupCNExtraList::Init(CNExtraReward& chest, bool canClaim, SceneObject* caller) {
    m_chest = &chest;
    m_caller = caller;
    if (chest.hasClaimed) {
        IsClaimedUI(true);
    } else if (canClaim) {
        SetButton(true, "TID_CNEVENT_AWARD_GET");
    }
    m_rewards = {};
    for (const CNExtraRewardItem& item : chest.extraRewardList)
        m_rewards.Add(item.extraRewardType, item.extraRewardAmount, item.extraRewardSku, text_all, image_all);
}

void PopupCNExtraList::IsClaimedUI(bool claimed) {
    if (claimed) SetButton(false, "TID_CNEVENT_AWARD_GOT");
}

void PopupCNExtraList::OnClaimClick() {
    // An unfinished chest is refused through the button, which becomes interactable in Init when
    // the claim is allowed and nowhere else.
    if (!m_chest || m_chest->hasClaimed || !bt_reward || !bt_reward->interactable()) return;
    // Has to precede both UpdateUIBox, which does nothing for an unclaimed chest, and the save in
    // DoCollect.
    m_chest->hasClaimed = true;
    IsClaimedUI(true);
    if (m_caller) {
        if (const Ptr<PopupCNExtra> box = m_caller->GetComponent<PopupCNExtra>()) box->UpdateUIBox();
    }
    DoCollect();
}

void PopupCNExtraList::DoCollect() {
    m_rewards.Collect();
    // The chest's claim is kept with what it gave, so that it is never given twice.
    CNEventManager::SharedInstance()->SaveEventProgress();
    PersistenceFacade::instance()->Save_Request(true);
    // Unlike a task, a chest closes the events popup when a premium egg is anywhere among its
    // rewards, whatever else it holds. That popup is looked up among the open ones and may be gone
    // already.
    if (m_rewards.HasPremiumEgg()) {
        if (const Ptr<PopupController> events = PopupManager::GetOpenPopup(PopupCNEventTab::PATH)) {
            if (const Ptr<PopupCNEventTab> tab = events->GetComponent<PopupCNEventTab>()) tab->CloseSelf();
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The popup

void PopupCNEventTab::OnCreate() {
    Messenger::AddListener<MessengerEvents::EVENT_DATA_RECEIVE>({this, &Self::OnEventDataReceive});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupCNEventTab::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::EVENT_DATA_RECEIVE>({this, &Self::OnEventDataReceive});
}

void PopupCNEventTab::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    KPXComponent::OnDestroy();
}

void PopupCNEventTab::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Without tabs there is nothing to translate yet; Init writes the texts in the language of the
    // moment when it builds them.
    if (eventType != BroadcastEventType::LANGUAGE_CHANGED || list_button.empty()) return;
    // The rows and labels hold texts of the old language, so all are built anew. Init ends by
    // selecting the first tab, and the view returns to the first event.
    ClearPage();
    Init();
    StartRoutine(ResizeLeft());
}

void PopupCNEventTab::OnStart() {
    const bool reachable =
        DeviceUtilsManager::SharedInstance()->internetReachability() != InternetReachability::NOT_REACHABLE;
    // Two cases share one message popup: without a network its own text stays, and with a network
    // but no events the text is replaced. In both, the events popup removes itself and builds
    // nothing.
    if (!reachable || !CNEventManager::SharedInstance()->HasEventData()) {
        object().Destroy();
        const Ptr<PopupController> noNetwork = PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
        if (reachable && noNetwork) {
            if (const Ptr<PopupNoNetwork> message = noNetwork->GetComponent<PopupNoNetwork>())
                message->Init(Localize("TID_MESSAGE_NOEVENT"));
        }
        return;
    }
    Init();
    StartRoutine(ResizeLeft());
}

void PopupCNEventTab::OnEventDataReceive() {
    Init();
    StartRoutine(ResizeLeft());
}

void PopupCNEventTab::Init() {
    for (const auto& [button, id] : list_button) {
        if (button) button->Destroy();
    }
    list_button.clear();
    // Forgets the old selection, so that OnClickEventBtn treats the first new tab as a change and
    // fills the page.
    temp_selecetdbtn = nullptr;
    if (!m_eventbt || !m_content_left) return;
    for (const auto& [id, title] : CNEventManager::SharedInstance()->GetAllEventsIDTitle()) {
        const Ptr<SceneObject> button = m_eventbt->Instantiate(m_content_left.get(), Keep::Local);
        button->SetActive(true);
        if (!button->children().empty()) {
            if (const Ptr<Text> label = button->children().front()->GetComponentInChildren<Text>(true))
                label->setText(ServerText(title));
        }
        list_button.emplace_back(button.get(), id);
        SceneObject* raw = button.get();
        if (const Ptr<Button> control = button->GetComponent<Button>())
            control->onClick().Add([this, raw] { OnClickEventBtn(raw); });
    }
    // Stands in for a click, so that the page is filled as soon as the tabs exist.
    if (!list_button.empty()) OnClickEventBtn(list_button.front().first.get());
}

// The references are tested because a row may be gone already. Both lists are emptied as well,
// since ResizeRight takes the number of rows from one of them.
void PopupCNEventTab::ClearPage() {
    for (const Ref<SceneObject>& row : temp_subitem) {
        if (row) row->Destroy();
    }
    for (const Ref<SceneObject>& chest : temp_extraitem) {
        if (chest) chest->Destroy();
    }
    temp_subitem.clear();
    temp_extraitem.clear();
}

void PopupCNEventTab::OnClickEventBtn(SceneObject* button) {
    // A click on the open tab changes nothing, which saves rebuilding the page and keeps its
    // scroll position.
    if (!button || temp_selecetdbtn.get() == button) return;
    ClearPage();
    temp_selecetdbtn = button;
    ChangeImg(button);
    for (const auto& [candidate, id] : list_button) {
        if (candidate.get() == button) ConfigEventPage(id);
    }
}

void PopupCNEventTab::ChangeImg(SceneObject* selected) {
    const std::shared_ptr<Sprite> on = Resources::Load<Sprite>(texture_selected);
    const std::shared_ptr<Sprite> off = Resources::Load<Sprite>(texture_unselect);
    for (const auto& [button, id] : list_button) {
        if (!button) continue;
        if (const Ptr<Image> image = button->GetComponent<Image>()) {
            if (const std::shared_ptr<Sprite>& sprite = button.get() == selected ? on : off) image->setSprite(sprite);
        }
    }
}

void PopupCNEventTab::ConfigEventPage(const std::string& id) {
    const Shared<CNEventData> event = CNEventManager::SharedInstance()->GetEventByID(id);
    // The event may have ended since the tabs were built, as the manager drops it in OnTick. No
    // rows are built then.
    if (!event) return;
    m_shownEvent = id;
    if (text_eventdesc) text_eventdesc->setText(ServerText(event->eventDesc));
    // This flag, the end time and the timer drive the countdown in OnUpdate; starting the timer at
    // 0 lets a full second pass before the first refresh.
    isdaily = event->eventDailyReset;
    m_eventendtime = event->eventEnd;
    timer = 0;
    const bool outdated = !event->min_version.empty();
    if (minVersionObj) minVersionObj->SetActive(outdated);
    if (eventContentObj) eventContentObj->SetActive(!outdated);
    // A daily event shows its period, another the time that is left. The label of the other kind
    // is hidden, since one page serves both.
    if (isdaily) {
        if (text_eventtime) {
            text_eventtime->setText(CNConnectionManager::GetDateTimeFormat(event->eventStart) + " - " +
                                    CNConnectionManager::GetDateTimeFormat(event->eventEnd));
            text_eventtime->object().SetActive(true);
        }
        if (text_eventremaintime) text_eventremaintime->object().SetActive(false);
    } else {
        if (text_eventremaintime) {
            text_eventremaintime->setText(CNConnectionManager::GetLeftTimeFormat(
                event->eventEnd - CNConnectionManager::SharedInstance()->currentServerTime()));
            text_eventremaintime->object().SetActive(true);
        }
        if (text_eventtime) text_eventtime->object().SetActive(false);
    }

    // Counted while the rows are made and needed by the chests afterwards, so the tasks have to
    // come first. With 3 of 5 tasks finished the total reads 3/5, and an unclaimed chest with
    // condition 3 is ready.
    int finished = 0;
    if (!event->subList.empty() && m_eventitem && m_content_right) {
        for (CNSubEvent& task : event->subList) {
            const Ptr<SceneObject> row = m_eventitem->Instantiate(m_content_right.get(), Keep::Local);
            // Switched on before Init, whose slots and button would be reset if OnCreate ran
            // later.
            row->SetActive(true);
            row->transform().setLocalScale(Vec3::one);
            if (const Ptr<PopupCNSubEvent> item = row->GetComponent<PopupCNSubEvent>()) item->Init(*event, task);
            temp_subitem.emplace_back(row.get());
            if (task.IsSubEventFinished()) ++finished;
        }
        if (text_totalprocess)
            text_totalprocess->setText(Localize("TID_CNEVENT_TOTALPROCESS") + " " + std::to_string(finished) + "/" +
                                       std::to_string(event->subList.size()));
        StartRoutine(ResizeRight());
    }
    const bool chests = !event->extraList.empty();
    if (chests && m_eventextra && m_content_extra) {
        for (size_t i = 0; i < event->extraList.size(); ++i) {
            const Ptr<SceneObject> chest = m_eventextra->Instantiate(m_content_extra.get(), Keep::Local);
            chest->SetActive(true);
            if (const Ptr<PopupCNExtra> box = chest->GetComponent<PopupCNExtra>())
                box->Init(event->extraList[i], static_cast<int>(i), finished);
            temp_extraitem.emplace_back(chest.get());
        }
    }
    if (scroll_subevent) {
        if (const Ptr<RectTransform> rect = RectTransform::Of(scroll_subevent->object())) {
            // Set in both cases, because the event shown before may have left the other layout
            // behind.
            rect->setAnchoredPosition(chests ? TASKS_WITH_CHESTS_AT : TASKS_ALONE_AT);
            rect->setSizeDelta(chests ? TASKS_WITH_CHESTS_SIZE : TASKS_ALONE_SIZE);
        }
        // 1 is the top of the list, so an event opened after another was scrolled starts at its
        // first task.
        scroll_subevent->setVerticalNormalizedPosition(1);
    }
    if (m_specialpanel) m_specialpanel->SetActive(chests);
}

void PopupCNEventTab::OnUpdate() {
    // A daily event shows fixed dates and needs no refresh.
    if (m_shownEvent.empty() || isdaily) return;
    // Unscaled time keeps the countdown going when game time is slowed or stopped.
    timer += Time::UnscaledDelta();
    if (timer < 1) return;
    // Subtracting keeps the remainder: 1.03 leaves 0.03, so the refreshes do not drift. The time
    // shown comes from the server's clock, and the timer decides just when to write it.
    timer -= 1;
    if (text_eventremaintime)
        text_eventremaintime->setText(CNConnectionManager::GetLeftTimeFormat(
            m_eventendtime - CNConnectionManager::SharedInstance()->currentServerTime()));
}

Routine PopupCNEventTab::ResizeLeft() {
    co_await Seconds(LEFT_RESIZE_DELAY);
    // The objects and the number of tabs are read after the wait, so the height fits what exists
    // by then.
    const Ptr<RectTransform> rect = m_content_left ? RectTransform::Of(*m_content_left) : nullptr;
    const Ptr<RectTransform> row = m_eventbt ? RectTransform::Of(*m_eventbt) : nullptr;
    if (!rect || !row) co_return;
    // Height plus gap for each tab, and one more gap: four tabs of height 90 give (90 + 10) * 4 +
    // 10 = 410.
    rect->setSizeDelta({0, (row->sizeDelta().y + ROW_GAP) * static_cast<float>(list_button.size()) + ROW_GAP});
    rect->setLocalPosition(Vec3::zero);
}

// Changing tabs quickly can leave two of these waiting. Both measure the rows that are there when
// they wake, so an earlier one does not bring back the height of the event left behind.
Routine PopupCNEventTab::ResizeRight() {
    co_await Seconds(RIGHT_RESIZE_DELAY);
    const Ptr<RectTransform> rect = m_content_right ? RectTransform::Of(*m_content_right) : nullptr;
    const Ptr<RectTransform> row = m_eventitem ? RectTransform::Of(*m_eventitem) : nullptr;
    if (!rect || !row) co_return;
    rect->setSizeDelta({0, (row->sizeDelta().y + ROW_GAP) * static_cast<float>(temp_subitem.size()) + ROW_GAP});
    rect->setLocalPosition(Vec3::zero);
}

// Also reached from a task row and from the chest's contents popup after a premium egg. Without a
// PopupController on the object it does nothing.
void PopupCNEventTab::CloseSelf() {
    if (const Ptr<PopupController> controller = GetComponent<PopupController>()) controller->Close(true);
}

}  // namespace game
