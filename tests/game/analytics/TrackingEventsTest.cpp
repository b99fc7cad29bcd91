/*
 * Drives the analytics of a running game and checks what becomes of each report. A report goes in
 * through the tracking interface and lands in a queue; frames move the queue to log files, and the
 * files are uploaded to the test backend, where ArrivedEntries reads them back. Tests look at
 * whichever of these stages they are about: the queue straight after the call, the files after
 * waiting for the writes, or the store after running until entries arrive. A test that reads the
 * queue must do so before further frames empty it. The two parameter tests call static helpers and
 * need no game.
 */
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/codec/Digest.h"
#include "engine/scene/Engine.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackedEvents.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/analytics/ads/GameAds.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/assets/downloadables/Tracker.h"
#include "game/assets/flow/DownloadFlowTypes.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/files/FileUtils.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/xpromo/XPromoCycle.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/Currency.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "standin/backend/Backend.h"
#include "standin/phone/Phone.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>

namespace game {
namespace {

using Imp = GVTrackingManagerImp;
using Kind = TrackingEventParameter::Kind;

/// A new player's game at the menu, with its analytics session started.
class TrackingEventsTest : public StartedGameFixture {
protected:
    // Waits for the menu first and for the session after it, since tests report into an open
    // session. The check is an EXPECT because the ASSERT macros return from the function and
    // cannot be used in a constructor.
    TrackingEventsTest() {
        WaitForMenu();
        EXPECT_TRUE(RunUntil([] { return imp().state() == Imp::EState::SessionStarted; }, 300));
        RunFor(1);
    }

    // The reference cast throws std::bad_cast if another implementation is installed, so a wrong
    // build stops here. It refers to the shared instance, so a reference kept by a test sees later
    // changes.
    static Imp& imp() { return dynamic_cast<Imp&>(*GVTrackingManager::Instance()); }

    /// The definition's parameters that the analytics fill, with their kinds.
    static std::map<std::string, Kind> Declared(const std::string& name) {
        // An event unknown to the definitions gives an empty map, so a wrong name shows as a
        // mismatch with the keys sent.
        std::map<std::string, Kind> keys;
        const std::optional<TrackingEvent> event = TrackingManager::SharedInstance()->GetNewTrackingEvent(name, false);
        if (!event) return keys;
        for (const TrackingEventParameter& parameter : event->parameters()) {
            // Set by the call below through its second argument. A parameter marked so is filled
            // by the pipeline and is left out here, because a queued event is not expected to
            // carry it.
            bool isProtected = false;
            const Kind kind = TrackingEventParameter::GetTypeForParameter(parameter.type(), isProtected);
            if (!isProtected) keys[parameter.name()] = kind;
        }
        return keys;
    }

    /// Every parameter of the definition, with those that the pipeline fills itself.
    static std::set<std::string> AllParameters(const std::string& name) {
        // This set is for entries that have been through the log, which writes all parameters; a
        // queued event is compared with Declared instead.
        std::set<std::string> keys;
        const std::optional<TrackingEvent> event = TrackingManager::SharedInstance()->GetNewTrackingEvent(name, false);
        if (event) {
            for (const TrackingEventParameter& parameter : event->parameters()) keys.insert(parameter.name());
        }
        return keys;
    }

    static Kind KindOf(const TrackingValue& value) {
        // The types are matched exactly, with no conversion: an int sent where the definition asks
        // for a 64-bit number gives Int and not Long, and the comparison fails. An empty value
        // holds std::monostate and falls through to None.
        return std::visit(
            []<class T>(const T&) {
                if constexpr (std::same_as<T, int>) return Kind::Int;
                if constexpr (std::same_as<T, int64_t>) return Kind::Long;
                if constexpr (std::same_as<T, float>) return Kind::Float;
                if constexpr (std::same_as<T, bool>) return Kind::Bool;
                if constexpr (std::same_as<T, std::string>) return Kind::Text;
                return Kind::None;
            },
            value);
    }

    // Judges text that has come back from the servers, where the types are gone. Int and Long
    // share a parser, so this cannot tell the two apart; that is checked on the queue with KindOf.
    // A Bool must be the lower-case word, so "1" is refused.
    static bool Reads(const std::string& text, Kind kind) {
        switch (kind) {
            case Kind::Int:
            case Kind::Long: return Numbers::ParseLong(text).has_value();
            case Kind::Float: return Numbers::ParseDouble(text).has_value();
            case Kind::Bool: return text == "true" || text == "false";
            default: return true;
        }
    }

    /// A minute on, the session's log written out and its upload waited for, until its first entry has arrived.
    bool AMinuteOnTheLogArrives() {
        // Two seconds over the minute: long enough for something that happens once a minute to
        // have happened, and too short for it to happen a second time.
        RunFor(62);
        // The pause makes the session write its log out, and the two frames let it begin. The
        // writes are waited for before the game goes on, so that the upload has a finished log to
        // send.
        Engine::SetPaused(true);
        RunFrames(2);
        TrackingManager::SharedInstance()->WaitForLogWrites();
        Engine::SetPaused(false);
        // Returns as soon as the store holds one entry, and false if that does not come within the
        // limit; callers assert on the result so that an empty store is not mistaken for a missing
        // event.
        return RunUntil([] { return !ArrivedEntries().empty(); }, 600);
    }

    /// Every entry of the session logs that reached the servers.
    static std::vector<Json> ArrivedEntries() {
        std::vector<Json> entries;
        // The store is lent for the length of the callback, so entries are cloned to be used after
        // it. Uploads are walked in order and their lines in order within them, and the tests that
        // compare sequences lean on that.
        standin::Backend::current()->WithStore([&](standin::Store& store) {
            for (const Json& upload : store.Document("sessionTracking")["uploads"].items()) {
                for (const Json& entry : upload["log"]["l"].items()) entries.push_back(entry.Clone());
            }
        });
        return entries;
    }
};

// One row of the table below: a label for failure messages, and the report or reports to make
// through the tracking interface.
struct Call {
    std::string_view what;
    std::function<void(GVTrackingManager&)> call;
};

const std::vector<std::string> PETS{"pet_baby_0", "pet_baby_1"};
const std::vector<std::string> ITEMS{"a", "b"};

// The rows run in order on the same tracking instance, so state left by one is there for the next:
// the round's start comes before its run's end and the round's end, and the lab's start before the
// lab's end. Every row must queue at least one event, so a report that can stay silent needs
// arguments that make it speak.
std::vector<Call> Calls() {
    using D = Downloadables::TrackerAction;
    using enum Currency;
    return {
        {"round start", [](auto& t) { t.Notify_RoundStart(120, 3, "dragon_baby_0", PETS, "fire_default"); }},
        {"run end", [](auto& t) { t.Notify_RunEnd(130, 45, 1200, "NORMAL", "Air/PF_Finch", Vec3{1.26f, 3.04f, 9}); }},
        {"round end",
         [](auto& t) {
             t.Notify_RoundEnd(150, 30, 3, 60, 2500, 1, 0, 2.5f, 1.5f, 2.7f, 1, 0, 0, 1, 250, 2, 0, "normal");
         }},
        {"shop visited", [](auto& t) { t.Notify_StoreVisited("Main_Menu"); }},
        {"shop view", [](auto& t) { t.Notify_StoreView("offers", ITEMS, ITEMS, ITEMS); }},
        {"shop item", [](auto& t) { t.Notify_StoreItemView("shop_pack_hc_1"); }},
        {"shop order", [](auto& t) { t.Notify_StoreCategoryOrder("offers", 2); }},
        {"shop shortcut", [](auto& t) { t.Notify_StoreShortcutClick("gems"); }},
        {"iap", [](auto& t) { t.Notify_IAPCompleted("s1", "b1", "shop_pack_hc_1", "none", "CNY", 6.f, 6, false); }},
        {"iap content",
         [](auto& t) {
             // This report is called on the implementation class, unlike its neighbours, hence the
             // cast; being a cast to a reference, it throws rather than giving null.
             dynamic_cast<Imp&>(t).Notify_IAPContent("shop_pack_hc_1", "b1", "SHOP_PC_PACK", "gems", "gem");
         }},
        {"egg bought",
         [](auto& t) {
             t.Notify_PurchaseWithResourcesCompleted(EEconomyGroup::BUY_EGG, "egg_premium", {}, HARD, 50, 10);
         }},
        {"earned", [](auto& t) { t.Notify_EarnResources(EEconomyGroup::REWARD_CHEST, SOFT, 100, 600, false); }},
        {"offer", [](auto& t) { t.Notify_OfferShown(false, "starter", "Starter pack", "progression"); }},
        {"happy hour", [](auto& t) { t.Notify_CloseHappyHourPopup("shop_pack_hc_2", "close"); }},
        {"cluster", [](auto& t) { t.Notify_ClusterAssigned("cluster_1"); }},
        {"support", [](auto& t) { t.Notify_CustomerSupportRequested(); }},
        {"ad start", [](auto& t) { t.Notify_AdStarted(true, "rewarded", "revive", true, "channel"); }},
        {"ad end", [](auto& t) { t.Notify_AdFinished(true, "rewarded", true, false, 30, "channel"); }},
        {"consent shown", [](auto& t) { t.Notify_ConsentPopupDisplay(false); }},
        {"consent", [](auto& t) { t.Notify_ConsentPopupAccept(20, true, false, "1_1_1", 12); }},
        {"att", [](auto& t) { t.Notify_ATTNativePopup("menu", "allow", "none", "none"); }},
        {"att pre", [](auto& t) { t.Notify_ATTPrePopup("menu", "accept", 1, "none", "none"); }},
        {"rate", [](auto& t) { t.Notify_RateThisApp(ERateThisAppResult::Later); }},
        {"survey", [](auto& t) { t.Notify_PopupSurveyShown(EPopupSurveyAction::No); }},
        {"unsupported", [](auto& t) { t.Notify_PopupUnsupportedDeviceAction(EPopupUnsupportedDeviceAction::Shown); }},
        {"experiment", [](auto& t) { t.Notify_ExperimentApplied("exp_1", "A"); }},
        {"pet", [](auto& t) { t.Notify_Pet("pet_baby_0", "Egg"); }},
        {"dragon", [](auto& t) { t.Notify_DragonUnlocked("dragon_crocodile", 1); }},
        {"fire", [](auto& t) { t.Notify_EquipFire("dragon_baby", "fire_blue"); }},
        {"mission",
         [](auto& t) {
             // Reports on the player's live easy mission, which is dereferenced here and so must
             // exist by now; the fixture has waited for the menu before the table runs.
             t.Notify_Missions(*MissionManager::GetMission(Mission::Difficulty::EASY), EActionsMission::done);
         }},
        {"global run", [](auto& t) { t.Notify_GlobalEventRunDone(7, "quest", 100, 5000, EEventMultiplier::ad); }},
        {"global reward", [](auto& t) { t.Notify_GlobalEventReward(7, "quest", 2, 5000, true); }},
        {"tournament", [](auto& t) { t.Notify_TournamentClickOnEnter("tournament_1", HARD); }},
        {"tournament main", [](auto& t) { t.Notify_TournamentClickOnMainScreen("tournament_1"); }},
        {"tournament next", [](auto& t) { t.Notify_TournamentClickOnNextOnDetailsScreen("tournament_1"); }},
        {"lab entry", [](auto& t) { t.Notify_LabEnter(); }},
        {"lab start", [](auto& t) { t.Notify_LabGameStart("dragon_dino", 2, 1, 3, "power_1", 1, "league_1", PETS); }},
        {"lab end",
         [](auto& t) {
             t.Notify_LabGameEnd("dragon_dino", 2, 1, 3, "power_1", 80, 9000, 3.f, 2.f, 1.2345f, 0, 1, 0, 0, 0, 300, 1,
                                 0, "league_1");
         }},
        {"lab result", [](auto& t) { t.Notify_LabResult(3, "league_1", "league_2"); }},
        {"daily reward", [](auto& t) { t.Notify_DailyReward(2, 9, "sc", 500, "", true); }},
        {"boss enter", [](auto& t) { t.Notify_BossEnter("Success"); }},
        {"boss menu", [](auto& t) { t.Notify_BossMenu("Play"); }},
        {"boss start", [](auto& t) { t.Notify_BossGameStart("dragon_baby", 1, 80, 1); }},
        {"boss end", [](auto& t) { t.Notify_BossGameEnd("dragon_baby", 1, 40, 90, 2, 1); }},
        {"tutorial done", [](auto& t) { t.Notify_Funnel_FirstUX(FirstUXFunnelStep::load_is_done); }},
        {"settings", [](auto& t) { t.Notify_SettingsOpen("PLAY"); }},
        {"settings closed", [](auto& t) { t.Notify_SettingsClose(); }},
        {"pause", [](auto& t) { t.NotifyIngamePause(); }},
        {"loading", [](auto& t) { t.Notify_LoadingGameplayEnd(2.5f); }},
        {"area", [](auto& t) { t.Notify_LoadingAreaStart("area1", "area2"); }},
        {"area done", [](auto& t) { t.Notify_LoadingAreaEnd("area1", "area2", 1.5f); }},
        {"results",
         [](auto& t) {
             t.Notify_LoadingResultsStart();
             t.Notify_LoadingResultsEnd();
         }},
        {"animoji",
         [](auto& t) {
             // Start, record and exit share a row so that they run as one sequence. The loop's
             // check for a new event covers the three together; what each kind queued is found by
             // name afterwards.
             t.Notify_AnimojiStart();
             t.Notify_AnimojiRecord();
             t.Notify_AnimojiExit();
         }},
        {"load funnel", [](auto& t) { t.Notify_Kestio_Funnel_Load(LoadFunnelStep::click_play); }},
        {"social login", [](auto& t) { t.Notify_SocialAuthentication(); }},
        {"info", [](auto& t) { t.Notify_InfoPopup("PF_PopupInfoGlobalEvents", "automatic"); }},
        {"button", [](auto& t) { t.Notify_UIButton("Fire_Info"); }},
        {"map", [](auto& t) { t.Notify_UnlockMap(ELocation::game_play, EUnlockType::HC); }},
        {"social", [](auto& t) { t.Notify_SocialClick("Weibo", "settings"); }},
        {"share", [](auto& t) { t.Notify_ShareScreen("results"); }},
        {"download",
         [](auto& t) {
             t.Notify_DownloadablesEnd(D::Download, "area2", 0, 1572864, 1572864, 4, "wifi", "wifi", "Success", false);
         }},
        {"download start", [](auto& t) { t.Notify_DownloadablesStart(D::Update, "area3", 0, 2048); }},
        {"ota popup", [](auto& t) { t.Notify_PopupOTA("PF_PopupOTA", Downloadables::PopupAction::Wifi_Only); }},
        {"referral", [](auto& t) { t.Notify_ReferralPopup(EReferralPopupName::InfoPopup, EReferralAction::Invite); }},
        {"invite", [](auto& t) { t.Notify_ReferralSendInvite(EReferralOrigin::Shop); }},
        {"install", [](auto& t) { t.Notify_ReferralInstall(true, "12345"); }},
        {"xpromo button", [](auto& t) { t.Notify_XPromoUIButton("Close"); }},
        {"xpromo rewards",
         [](auto& t) {
             const std::vector<Definition> rewards = DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
                 DefinitionsCategory::XPROMO_REWARDS, "origin", "gv");
             // A failed assertion returns from this lambda and not from the test. Nothing is
             // queued then, and the loop's own assertion stops the test under this row's label.
             ASSERT_FALSE(rewards.empty());
             const LocalReward local(rewards.front());
             // The record holds the addresses of the local reward and of the live cycle, so both
             // reports are made here while the reward still exists.
             const XPromoRewardTrackingData data{.sku = "sc",
                                                 .amount = 100,
                                                 .sourceReward = &local,
                                                 .sourceCycle = &XPromoManager::instance()->xPromoCycle()};
             t.Notify_XPromoRewardCollected(data);
             t.Notify_XPromoRewardReceived(data);
         }},
        {"welcome back", [](auto& t) { t.Notify_WelcomeBackStatus("cluster_1", 7, "offers", true, "wb_1"); }},
        {"login 7", [](auto& t) { t.LoginEvent7Day(3); }},
        {"tutorial", [](auto& t) { t.Notify_TutorialStep("step1_start"); }},
        {"cn event", [](auto& t) { t.Notify_CNEventReward("e1", "Spring_LOGIN", "sc", 100); }},
        {"recharge",
         [](auto& t) { t.NotifyRechargeCollectReward("pc", 60, 1, "gems", 3, "Recharge", "RechargeSystem"); }},
        {"verification",
         [](auto& t) { t.Notify_ChannelIAPVerification("official", "official", "o1", "t1", 6, "shop_pack_hc_1"); }},
        {"antiaddiction", [](auto& t) { t.Notify_ChannelAntiaddiction("official", "official", true, 20); }},
        {"weekly", [](auto& t) { t.Notify_CNWeelyLoginReward("1", "sc", 100, false, "today"); }},
        {"revival",
         [](auto& t) {
             t.Notify_CNDragonRevivalReward("exploring", "t1", "dragon_baby", "S", "skin", false, 60, "sc", false);
         }},
        {"daily free", [](auto& t) { t.NotifyDailyFreeCollectReward("pc", 5, "DailyBonusGems", "DailyBonusGems"); }},
        {"intercept", [](auto& t) { t.NotifyChannelOfficialIAPIntercept("p1", "minor", 6, "official", "official"); }},
        {"main mission", [](auto& t) { t.Notify_CNMainMission("kill_10", "start"); }},
        {"resource", [](auto& t) { t.Notify_CNResource("pet_egg_hatching", 1, "pet_egg_hatching", 1, 1); }},
        {"pet skill", [](auto& t) { t.Notify_CNPetSkill("pet_1", "skill_1", "level 2"); }},
        {"video chest", [](auto& t) { t.Notify_CNVideoChest("Coins", 100); }},
        {"ignore chest", [](auto& t) { t.Notify_CNIgnoreVideoChest("ignore"); }},
        {"exit", [](auto& t) { t.Notify_CNGameExit(); }},
        {"interaction", [](auto& t) { t.Notify_CNInteractionGamestart("claim"); }},
        {"cloud", [](auto& t) { t.Notify_CNCloudSaveStart("start"); }},
        {"cloud caveat", [](auto& t) { t.Notify_CNCloudSaveCaveat("maxdevice"); }},
        {"random", [](auto& t) { t.Notify_CNRandomPackage("official", "pc", "gems", 10); }},
        {"battle pass", [](auto& t) { t.Notify_CNBattlePass("dragon_baby", "dragon_hall", "sc", 100, 2); }},
    };
}

// Follows the reports through three stages: the queue against the definitions, the queued names
// against the list of tracked events, and the uploaded log against what was queued. No frame runs
// during the first stage, so the queue still holds all the reports when it is copied.
TEST_F(TrackingEventsTest, EveryReportQueuesItsEventsWithExactlyTheDeclaredKeysAndTypesAndTheyReachTheLog) {
    std::set<std::string> queued;
    for (const Call& call : Calls()) {
        // The queue may already hold events, so what this row added is whatever lies from this
        // index on.
        const size_t before = imp().eventQueue().size();
        call.call(*GVTrackingManager::Instance());
        ASSERT_GT(imp().eventQueue().size(), before) << call.what;
        for (size_t i = before; i < imp().eventQueue().size(); ++i) {
            // A reference into the queue, good while nothing is added to it; the next report is
            // made only after this inner loop is over.
            const Imp::GVTrackingEvent& event = imp().eventQueue()[i];
            queued.insert(event.name);
            std::map<std::string, Kind> sent;
            for (const auto& [key, value] : event.data) sent[key] = KindOf(value);
            std::map<std::string, Kind> declared = Declared(event.name);
            // A value of none is sent as none, whatever its type.
            for (const auto& [key, value] : event.data) {
                // The kind is borrowed from the definition only for a key that it declares. An
                // undeclared key with an empty value stays in the map as None and so still makes
                // the comparison fail.
                if (std::holds_alternative<std::monostate>(value) && declared.contains(key)) sent[key] = declared[key];
            }
            // A few reports share an event with a richer sibling and send only what they know: the end of a
            // free mode has no rank, the daily free prize has no tier, good or dragon progress (only the
            // recharge prize does), and the main mission has no difficulty or value.
            static const std::map<std::string, std::set<std::string>> omitted{
                {"custom.player.mode", {"rank"}},
                {"custom.Gameplay_Event.PrizeCollected", {"RewardTier", "VirtualGood", "dragonProgression"}},
                {"custom.player.missions", {"missionDifficulty", "missionValue"}}};
            // Only a missing key is excused, and only for the events listed above. For instance, a
            // mode event without "rank" is given the declared kind and then matches, but one that
            // sends "rank" with the wrong type keeps the wrong kind and fails.
            for (const auto& [key, kind] : declared) {
                if (!sent.contains(key) && omitted.contains(event.name) && omitted.at(event.name).contains(key))
                    sent[key] = kind;
            }
            // Comparing whole maps catches both directions at once: a declared key that was not
            // sent and a sent key that is not declared.
            EXPECT_EQ(sent, declared) << call.what << ": " << event.name;
        }
    }
    // Every event that the definitions declare is queued by some report, but for those of the session, the funnels,
    // the performance sample and the milestones that take many reports, which the other tests see.
    const std::set<std::string_view> elsewhere{"game.start",
                                               "custom.etl.session.start",
                                               "custom.etl.session.end",
                                               "custom.mobile.start",
                                               "custom.mobile.stop",
                                               "custom.session.started",
                                               "custom.game.load.funnel",
                                               "custom.gameplay.fps",
                                               "af_first_10_runs_completed",
                                               "fb_first_10_runs_completed",
                                               "af_5_egg_bought",
                                               "fb_5_egg_bought"};
    for (const std::string_view name : TRACKED_EVENTS) {
        // The digit at index 3 follows "af_" or "fb_". The table unlocks a dragon of order 1,
        // which queues the names with a 2; names with another digit, such as af_7_dragon_unlocked,
        // need other orders and are covered by a test of their own.
        const bool laterDragon = name.ends_with("_dragon_unlocked") && name[3] != '2';
        if (!elsewhere.contains(name) && !laterDragon) EXPECT_TRUE(queued.contains(std::string(name))) << name;
    }

    // What each event carried when it was queued, in the order the log receives them.
    std::map<std::string, std::deque<std::map<std::string, TrackingValue>>> carried;
    // Copied now because the frames below empty the queue. Each name has its own line of events,
    // first queued first, so the log's entries can be paired with them one by one.
    for (const Imp::GVTrackingEvent& event : imp().eventQueue())
        carried[event.name].emplace_back(event.data.begin(), event.data.end());

    // Each reaches the servers in the session's log, with every value written as its type.
    Engine::SetPaused(true);
    RunFrames(2);
    // Hundreds of event files: more than those frames give the disk.
    TrackingManager::SharedInstance()->WaitForLogWrites();
    Engine::SetPaused(false);
    EXPECT_TRUE(RunUntil([] { return !ArrivedEntries().empty(); }, 600));
    std::set<std::string> logged;
    const std::vector<Json> entries = ArrivedEntries();
    // The game's own reports from before these calls arrive first: they are no queued event of theirs.
    std::map<std::string, size_t> earlier;
    // First counts all the logged entries of a name; the next line takes off those that this test
    // queued. With 5 logged and 3 queued, 2 remain, and the first 2 to arrive are taken as the
    // game's own.
    for (const Json& entry : entries) ++earlier[entry["e"].AsString()];
    // The counts are unsigned, so without the minimum a name with fewer entries logged than queued
    // would wrap round to a huge number. A name that was not queued gets an empty line here, and
    // all its entries count as earlier ones.
    for (auto& [name, count] : earlier) count -= std::min(count, carried[name].size());
    for (const Json& entry : entries) {
        const std::string name = entry["e"].AsString();
        logged.insert(name);
        // A player with no social account is named so, and logged in silently; the servers' ledger keeps the name as
        // a digest.
        if (name == "game.start") {
            // The expected form is a hash sign and the first 16 hexadecimal digits of the name's
            // SHA-256 digest.
            EXPECT_EQ(entry["p"]["playerID"].AsString(), "#" + Digest::Sha256Hex("NotDefined").substr(0, 16));
            EXPECT_EQ(entry["p"]["providerAuth"].AsString(), "SilentLogin");
        }
        // The log's own record of the accounts it merges is no event of the definitions.
        if (name == "MERGE_ACCOUNTS") continue;
        const std::map<std::string, Kind> declared = Declared(name);
        std::set<std::string> keys;
        for (const auto& [key, value] : entry["p"].members()) keys.insert(key);
        // Compared with the full set of parameters, protected ones included, since the log writes
        // them all whether filled or not.
        EXPECT_EQ(keys, AllParameters(name)) << name;
        // The log writes every parameter, filled or not, so the keys that carry a value are those the queued event
        // carried; only one queued as none or empty may arrive empty.
        auto sent = carried.find(name);
        if (earlier[name] > 0) {
            // Uses up one of the game's own earlier entries, which have no queued event here to be
            // paired with.
            --earlier[name];
        } else if (sent != carried.end() && !sent->second.empty()) {
            const std::map<std::string, TrackingValue> values = std::move(sent->second.front());
            // Each logged entry takes one queued event off its line, so a line that is not empty
            // at the end means an event that did not arrive.
            sent->second.pop_front();
            std::set<std::string> filled, expected;
            for (const auto& [key, value] : entry["p"].members()) {
                // Keys that the pipeline fills itself are absent from the declared map and are
                // skipped, as the queued event says nothing of them.
                if (declared.contains(key) && !value.AsString().empty()) filled.insert(key);
            }
            for (const auto& [key, value] : values) {
                if (!declared.contains(key)) continue;
                const std::string* text = std::get_if<std::string>(&value);
                const bool none = std::holds_alternative<std::monostate>(value) || (text && text->empty());
                // A value queued with content must arrive filled. One queued as none or as empty
                // text may arrive either way: it is expected only if it turns out filled. So an
                // empty text that arrives empty is in neither set, while a number that arrives
                // empty is in the expected set alone and fails.
                if (!none || filled.contains(key)) expected.insert(key);
            }
            EXPECT_EQ(filled, expected) << name;
        }
        for (const auto& [key, value] : entry["p"].members()) {
            if (!declared.contains(key)) continue;
            const std::string text = value.AsString();
            // The servers' ledger keeps identifiers only as digests.
            if (!text.empty() && !text.starts_with('#'))
                EXPECT_TRUE(Reads(text, declared.at(key))) << name << "." << key << " = " << text;
        }
    }
    // The af_ and fb_ events are meant for the marketing services, so they are not required in the
    // session's log here or in the check below.
    for (const std::string& name : queued) {
        if (!name.starts_with("af_") && !name.starts_with("fb_")) EXPECT_TRUE(logged.contains(name)) << name;
    }
    // The check above is satisfied by one entry of a name; this one asks that all its queued
    // events have been paired off.
    for (const auto& [name, left] : carried) {
        if (!name.starts_with("af_") && !name.starts_with("fb_")) EXPECT_TRUE(left.empty()) << name;
    }
}

// Starting an ad reports the numbers that it would have, and finishing one that was shown adds to
// the stored counts. The test therefore starts ads to read the numbers and finishes them to move
// the counts on.
TEST_F(TrackingEventsTest, AdsSeenAreCountedForThePlayerAndTheirSessionOnce) {
    Imp& tracking = imp();
    TrackingPersistenceSystem& store = *tracking.trackingPersistenceSystem();
    const int ads = store.AdsCount();
    const int rewarded = store.RewardedAdsCount();
    const int sessions = store.AdsSessions();
    // The lifetime's and the sessions' number that the ad about to start would have.
    const auto started = [&tracking] {
        tracking.Notify_AdStarted(true, "rewarded", "revive", true, "channel");
        // Read straight after the call, so the newest event is the ad's start; the name is checked
        // before its fields are used.
        const Imp::GVTrackingEvent& event = tracking.eventQueue().back();
        EXPECT_EQ(event.name, "custom.game.ad.start");
        return std::pair{std::get<int>(*event.Find("nbAdsLtd")), std::get<int>(*event.Find("nbAdsSession"))};
    };
    // An interstitial that failed before it showed counts for nothing.
    tracking.Notify_AdFinished(false, "interstitial", false, false, 0, "channel");
    // The failed interstitial has added nothing, so the numbers are one above the stored ones.
    // After the next finish the ad number goes up by one, but the session's stays, because this
    // session has now been counted and is not counted again.
    EXPECT_EQ(started(), std::pair(ads + 1, sessions + 1));
    tracking.Notify_AdFinished(true, "rewarded", true, false, 30, "channel");
    EXPECT_EQ(started(), std::pair(ads + 2, sessions + 1));
    tracking.Notify_AdFinished(false, "interstitial", true, false, 30, "channel");
    EXPECT_EQ(started(), std::pair(ads + 3, sessions + 1));
    // Two ads were shown, one rewarded and one interstitial. The three starts have added nothing
    // by themselves.
    EXPECT_EQ(store.AdsCount(), ads + 2);
    EXPECT_EQ(store.RewardedAdsCount(), rewarded + 1);
    EXPECT_EQ(store.AdsSessions(), sessions + 1);
}

TEST_F(TrackingEventsTest, RoundsCountRunsAndDeathsAndTheirIdsFollowTheSession) {
    Imp& tracking = imp();
    const std::string id = tracking.GetTrackingID();
    // Read once: the session does not change during the test, so both round ids must carry the
    // same number.
    const int sessions = tracking.trackingPersistenceSystem()->SessionCount();
    for (int round = 1; round <= 2; ++round) {
        tracking.Notify_RoundStart(10, 1, "dragon_baby_0", PETS, "fire_default");
        // The id joins the player's tracking id, the session count and the round's number in the
        // session. With id "abc" in session 3, the two rounds are abc#3#1 and abc#3#2. The number
        // moves at each start, even though the first round was not ended.
        EXPECT_EQ(tracking.Session_RoundId(), fmt::format("{}#{}#{}", id, sessions, round));
    }
    // Two runs end within the same round, so the deaths are numbered 1 and 2. The coordinates keep
    // one decimal and leave the third axis out: 1.26 becomes 1.3 and 3.04 becomes 3.0.
    tracking.Notify_RunEnd(10, 5, 100, "NORMAL", "Air/PF_Finch", Vec3{1.26f, 3.04f, 0});
    tracking.Notify_RunEnd(11, 9, 150, "POISON", "Ground/PF_Snake", Vec3{-2, 0.05f, 0});
    tracking.Notify_RoundEnd(11, 1, 1, 9, 150, 0, 1, 1, 1, 2.7f, 0, 0, 0, 0, 0, 0, 0, "");
    const auto& queue = tracking.eventQueue();
    std::vector<const Imp::GVTrackingEvent*> deaths;
    for (const auto& event : queue) {
        if (event.name == "custom.gameplay.dead") deaths.push_back(&event);
    }
    ASSERT_EQ(deaths.size(), 2u);
    EXPECT_EQ(std::get<int>(*deaths[0]->Find("deathInCurrentRunNb")), 1);
    EXPECT_EQ(std::get<int>(*deaths[1]->Find("deathInCurrentRunNb")), 2);
    EXPECT_EQ(std::get<std::string>(*deaths[0]->Find("deathCoordinates")), "x=1.3, y=3.0");
    const Imp::GVTrackingEvent& end = queue.back();
    ASSERT_EQ(end.name, "custom.gameplay.end");
    // The round's end names the cause of the last run's end, here the second of the two.
    EXPECT_EQ(std::get<std::string>(*end.Find("deathType")), "POISON");
    // The boost time goes in as 2.7 seconds and is reported in milliseconds.
    EXPECT_EQ(std::get<int>(*end.Find("boostTime")), 2700);
    EXPECT_EQ(std::get<int>(*end.Find("gameRunNb")), tracking.trackingPersistenceSystem()->GameRoundCount());
}

// Beyond the first session, which is the tutorial's throughout, a round of the hunt or of the lab is time played
// against the game: its end tells that mode, as a success.
TEST_F(TrackingEventsTest, AHuntsOrALabsRoundIsPlayedAgainstTheGameFromItsStartToItsEnd) {
    Imp& tracking = imp();
    // Ending and starting the application again gives a second session, which is needed because
    // the whole of the first counts as the tutorial. The new session must be open before the
    // rounds are played.
    tracking.Notify_ApplicationEnd();
    tracking.Notify_ApplicationStart();
    ASSERT_TRUE(RunUntil([&] { return tracking.state() == Imp::EState::SessionStarted; }, 300));
    const std::pair<std::string_view, std::function<void()>> rounds[] = {
        {"hunt",
         [&] {
             tracking.Notify_RoundStart(10, 1, "dragon_baby_0", PETS, "fire_default");
             tracking.Notify_RoundEnd(11, 1, 1, 9, 150, 0, 1, 1, 1, 2.7f, 0, 0, 0, 0, 0, 0, 0, "");
         }},
        {"lab",
         [&] {
             tracking.Notify_LabGameStart("dragon_dino", 2, 1, 3, "power_1", 1, "league_1", PETS);
             tracking.Notify_LabGameEnd("dragon_dino", 2, 1, 3, "power_1", 80, 9000, 3.f, 2.f, 1.2345f, 0, 1, 0, 0, 0,
                                        300, 1, 0, "league_1");
         }},
    };
    // The rounds are played one after the other in the same session, so the first must have closed
    // its mode for the second to report its own.
    for (const auto& [what, play] : rounds) {
        const size_t before = tracking.eventQueue().size();
        play();
        std::vector<std::string> modes;
        for (size_t i = before; i < tracking.eventQueue().size(); ++i) {
            const Imp::GVTrackingEvent& event = tracking.eventQueue()[i];
            if (event.name != "custom.player.mode") continue;
            modes.push_back(fmt::format("{} {}", std::get<std::string>(*event.Find("playingMode")),
                                        std::get<int>(*event.Find("isSuccess"))));
        }
        // Start and end together must give exactly one mode event; a second one, or one for the
        // start as well, would lengthen the list. The number after the mode is its success flag.
        EXPECT_EQ(modes, std::vector<std::string>{"PvE 1"}) << what;
    }
}

// The identity service is asked to store the events it has not sent only where the feature settings keep them offline.
TEST_F(TrackingEventsTest, TheUnsentEventsAreStoredOnlyWhereTheyAreKeptOffline) {
    int stored = 0;
    standin::Phone::current()->ProvideAction("Pellservices", "StoreUnsentEvents", [&](const Json&) { ++stored; });
    FeatureSettings& features = FeatureSettingsManager::Device_CurrentFeatureSettings();
    // Kept as text so that the very same value can be put back at the end, as later code reads the
    // same settings object.
    const std::string shipped = features.GetValueAsString(FeatureSettings::KEY_TRACKING_OFFLINE_CACHED);
    for (const bool kept : {false, true}) {
        features.SetValueFromString(FeatureSettings::KEY_TRACKING_OFFLINE_CACHED, kept ? "true" : "false");
        stored = 0;
        // Lets the least time between two stores go by, and a little more, so that the outcome
        // depends on the setting and not on how lately a store was made.
        RunFor(FeatureSettingsManager::TrackingStoreUnsentMinTime() + 1);
        GVTrackingManager::Instance()->SaveOfflineUnsentEvents();
        // The request reaches the phone's service within these frames. In the first pass they also
        // give an unwanted request the time to show itself.
        RunFrames(2);
        EXPECT_EQ(stored, kept ? 1 : 0) << (kept ? "kept" : "not kept");
    }
    features.SetValueFromString(FeatureSettings::KEY_TRACKING_OFFLINE_CACHED, shipped);
}

TEST_F(TrackingEventsTest, TheRoundsEndCountsItsTitleLettersAndThePlayersOpenedEggs) {
    Imp& tracking = imp();
    // The eggs opened are a count over the player's life, so the test expects one more than was
    // stored. The letters are expected as a plain number, the two collected since the round began.
    const int opened = tracking.trackingPersistenceSystem()->EggsOpened();
    tracking.Notify_RoundStart(10, 1, "dragon_baby_0", PETS, "fire_default");
    tracking.Notify_ChomvyLetterCollected();
    tracking.Notify_ChomvyLetterCollected();
    tracking.Notify_EggOpened();
    tracking.Notify_RoundEnd(11, 1, 1, 9, 150, 0, 1, 1, 1, 2.7f, 0, 0, 0, 0, 0, 0, 0, "");
    // The round's end is the last event that the call queues; the assertion on its name guards the
    // reads that follow.
    const Imp::GVTrackingEvent& end = tracking.eventQueue().back();
    ASSERT_EQ(end.name, "custom.gameplay.end");
    EXPECT_EQ(std::get<int>(*end.Find("chomvyLettersNb")), 2);
    EXPECT_EQ(std::get<int>(*end.Find("totalEggOpened")), opened + 1);
}

TEST_F(TrackingEventsTest, ATutorialStepIsTimedFromTheLastStartAndOnlyAStopOrTheRealNameCheckCountsIt) {
    Imp& tracking = imp();
    // Reports a step and gives back the duration it was sent with, in milliseconds. It checks the
    // step's name too, so that another tutorial event at the end of the queue is not read by
    // mistake.
    const auto duration = [&](const std::string& step) {
        tracking.Notify_TutorialStep(step);
        const Imp::GVTrackingEvent& event = tracking.eventQueue().back();
        EXPECT_EQ(event.name, "custom.cn.tutorial");
        EXPECT_EQ(std::get<std::string>(*event.Find("stepName")), step);
        return std::get<int>(*event.Find("stepDuration"));
    };
    EXPECT_EQ(duration("step1_start"), 0);
    RunFor(1);
    // A step that neither starts nor stops the clock reads 0 and leaves it running.
    EXPECT_EQ(duration("legend_step1_end"), 0);
    RunFor(1.5);
    // The clock has run for 1 + 1.5 seconds since the start, the step in between notwithstanding.
    // The margin of 70 milliseconds allows for time that passes in whole frames.
    EXPECT_NEAR(duration("step1_stop"), 2500, 70);
    RunFor(0.5);
    // Half a second more gives 3000 and not 500, so the stop before it has read the clock without
    // setting it back. Only the next start does that, which is why the last stop reads almost
    // nothing.
    EXPECT_NEAR(duration("touristmoderealname"), 3000, 70);
    EXPECT_EQ(duration("step2_start"), 0);
    EXPECT_LT(duration("step2_stop"), 70);
}

TEST_F(TrackingEventsTest, TheGamesOwnLoadFunnelGoesToItsServersLoadingRouteWithTheLaunchesCounted) {
    // Keeps the body of the request to the loading route, since the backend is asked here only for
    // the number of requests. Other traffic passes through the same listener and is told apart by
    // its address.
    struct Sent : NetworkResponseListenerBase {
        void OnResponseReceived(const Packet& request, int, bool) override {
            if (request.url.find("/api/loading/step") != std::string::npos) body = request.body;
        }
        std::string body;
    } sent;
    NetworkManager::SharedInstance()->AddNetWorkListener(&sent);
    // The launch has made requests of its own to this route, so the test waits for one more than
    // there were.
    const int before = standin::Backend::current()->CountRequests("/api/loading/step");
    imp().Notify_Vantrix_Funnel_Load(VantrixFunnelStep::game_loaded);
    EXPECT_TRUE(
        RunUntil([&] { return standin::Backend::current()->CountRequests("/api/loading/step") == before + 1; }, 300));
    // The backend counts the request when it comes in, while the listener hears of it with the
    // answer, so a second wait is needed before the body can be read.
    ASSERT_TRUE(RunUntil([&] { return !sent.body.empty(); }, 300));
    const int sessions = imp().trackingPersistenceSystem()->SessionCount();
    ASSERT_GT(sessions, 0);
    // The launches are the tracking's session count, read here as text. The assertion above keeps
    // a count of zero from passing as a match.
    EXPECT_EQ(Json::Parse(sent.body)["appLaunches"].AsString(), std::to_string(sessions));
    // The manager was given the address of a local object, so it is taken off before that object
    // goes out of scope.
    NetworkManager::SharedInstance()->RemoveNetWorkListener(&sent);
}

TEST_F(TrackingEventsTest, TheTenthRoundQueuesItsMilestonePairOnceInAPlayersLife) {
    Imp& tracking = imp();
    // Counts in the whole queue. That works because no frame runs during the rounds, so nothing
    // leaves the queue in between.
    const auto milestones = [&] {
        return std::ranges::count(tracking.eventQueue(), std::string("af_first_10_runs_completed"),
                                  &Imp::GVTrackingEvent::name);
    };
    // Ten rounds reach the milestone, and the two after it would show a repeat.
    for (int round = 0; round < 12; ++round) {
        tracking.Notify_RoundStart(10, 1, "dragon_baby_0", {}, "fire_default");
        tracking.Notify_RoundEnd(10, 0, 1, 9, 150, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "");
    }
    EXPECT_EQ(milestones(), 1);
    // The stored mark has no af_ or fb_ prefix: one mark stands for both events of the pair.
    EXPECT_TRUE(tracking.trackingPersistenceSystem()->HasEventAlreadyBeenSent("first_10_runs_completed"));
}

/// The names of the marketing services' events in a text: "af_..." and "fb_...".
std::vector<std::string> MarketingNames(const std::string& text) {
    // The word boundary keeps the prefix from being found inside a longer word: in "leaf_1" the
    // letters "af" follow another letter, so there is no match. The expression is static so that
    // it is compiled once.
    static const std::regex name(R"(\b(af|fb)_[a-z0-9_]+)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

/// Every file that the analytics keep in the player's folder, read whole.
std::string TrackingLogFiles() {
    // Writing goes on apart from the caller, so without this wait a file could be missing or cut
    // short.
    TrackingManager::SharedInstance()->WaitForLogWrites();
    std::string all;
    const Files::Path folder = Files::UserFolder() / TrackingManager::c_strTrackingLogsFolder;
    // The directory iterator throws if the folder does not exist; a player with no logs yet gives
    // an empty text instead.
    if (!std::filesystem::exists(folder)) return all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The line break keeps the end of one file and the start of the next from running together
        // into a name that neither holds.
        all += std::string(std::istreambuf_iterator<char>(file), {}) + "\n";
    }
    return all;
}

TEST_F(TrackingEventsTest, TheSecondRoundMarksTheTutorialDoneOnceAndQueuesNothingForIt) {
    Imp& tracking = imp();
    // Plays one round with no frame in between and gives the names of the events it queued, in
    // order, so that whole rounds can be compared.
    const auto playRound = [&] {
        const size_t before = tracking.eventQueue().size();
        tracking.Notify_RoundStart(10, 1, "dragon_baby_0", {}, "fire_default");
        tracking.Notify_RoundEnd(10, 0, 1, 9, 150, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, "");
        std::vector<std::string> names;
        for (size_t i = before; i < tracking.eventQueue().size(); ++i) names.push_back(tracking.eventQueue()[i].name);
        return names;
    };
    const TrackingPersistenceSystem& persistence = *tracking.trackingPersistenceSystem();
    // The milestone is at the second round of the player's life, so the count must start at zero.
    ASSERT_EQ(persistence.GameRoundCount(), 0);
    const std::vector<std::string> first = playRound();
    EXPECT_FALSE(persistence.HasEventAlreadyBeenSent("tutorial_completion"));
    const std::vector<std::string> second = playRound();
    EXPECT_TRUE(persistence.HasEventAlreadyBeenSent("tutorial_completion"));
    // The mark has just been set, yet the second round queued the same names as the first: the
    // milestone is kept in the store alone. The third round then shows that nothing follows later
    // either.
    EXPECT_EQ(second, first);
    EXPECT_EQ(playRound(), first);
    EXPECT_FALSE(persistence.HasEventAlreadyBeenSent("first_10_runs_completed"));
}

// A spend of a currency is told to the server at once only with the player's leave: neither under the age gate nor
// with tracking refused.
TEST_F(TrackingEventsTest, ASpendIsToldToTheServerOnlyWithThePlayersLeave) {
    // Notes the actions that the server has answered, which is how a spend told to it at once can
    // be seen.
    struct Heard : GameSessionListener {
        void onGamePlayActionProcessed(const std::string& action, const Json&) override { actions.push_back(action); }
        std::vector<std::string> actions;
    };
    GDPRManager& consent = *GDPRManager::SharedInstance();
    // The first case is the one where the action must be sent; each of the others takes away one
    // leave. In the second the age of 10 is below the limit of 13 set below, and in the third
    // tracking is refused where consent is required.
    const struct {
        const char* name;
        const char* country;
        int age;
        bool consentRequired;
        bool trackingGiven;
        bool told;
    } cases[] = {
        {"free", "DE", 30, false, true, true},
        {"under age", "US", 10, false, true, false},
        {"tracking refused", "DE", 30, true, false, false},
    };
    for (const auto& [name, country, age, consentRequired, trackingGiven, told] : cases) {
        SCOPED_TRACE(name);
        consent.SetDataFromLocal(country, 13, consentRequired, false);
        consent.SetUserAge(age);
        consent.SetUserTrackingConsentGiven(trackingGiven);
        // Made anew for each case, so its list begins empty.
        Heard heard;
        GameSessionManager::SharedInstance()->SetListener(&heard);
        imp().Notify_PurchaseWithResourcesCompleted(EEconomyGroup::BUY_EGG, "egg_premium", {}, Currency::HARD, 50, 10);
        // Gives the action the time to reach the server and be answered. In the cases that expect
        // nothing, this wait is what gives the check its meaning.
        RunFor(3);
        // The session manager holds the listener's address, and the listener ends with this pass
        // of the loop.
        GameSessionManager::SharedInstance()->SetListener(nullptr);
        EXPECT_EQ(std::ranges::count(heard.actions, "currencyfluctuation"), told ? 1 : 0);
    }
}

TEST_F(TrackingEventsTest, TheFirstAndTheFifthEggBoughtEachQueueTheirMarketingPair) {
    Imp& tracking = imp();
    std::vector<std::string> pairs;
    // Goes one egg past the fifth, so that a pair sent again for every later egg would be seen.
    // The shop purchase before each egg would shift the numbers if it were counted: the pair for
    // the fifth would come at the third egg.
    for (int egg = 1; egg <= 6; ++egg) {
        const size_t before = tracking.eventQueue().size();
        // Coins spent in the shop count for no egg.
        tracking.Notify_PurchaseWithResourcesCompleted(EEconomyGroup::SHOP_COINS_PACK, "coins_1", {}, Currency::HARD,
                                                       10, 0);
        tracking.Notify_PurchaseWithResourcesCompleted(EEconomyGroup::BUY_EGG, "egg_premium", {}, Currency::HARD, 50,
                                                       10);
        for (size_t i = before; i < tracking.eventQueue().size(); ++i) {
            const std::string& name = tracking.eventQueue()[i].name;
            if (name.starts_with("af_") || name.starts_with("fb_")) pairs.push_back(fmt::format("{} {}", egg, name));
        }
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"1 af_1_egg_bought", "1 fb_1_egg_bought", "5 af_5_egg_bought",
                                               "5 fb_5_egg_bought"}));
}

// A new player's first session names where they came from, a friend's invitation before a cross-promotion's reward;
// a later session names nothing, and a name once given stays.
TEST_F(TrackingEventsTest, AFirstSessionNamesWhereThePlayerCameFromAndLaterOnesKeepIt) {
    Imp& tracking = imp();
    TrackingPersistenceSystem& store = *tracking.trackingPersistenceSystem();
    EXPECT_EQ(store.PlayerSource(), "organic");
    // Puts the tracking back to before a session, plants the stored source and the first-loading
    // flag, and starts again. One update takes the state to SessionStarting, and the source has
    // been settled by then.
    const auto sourceAfterASession = [&](bool first, const std::string& before) {
        tracking.Reset();
        store.PlayerSource.Set(before);
        store.IsFirstLoading.Set(first);
        tracking.Notify_ApplicationStart();
        tracking.Update();
        EXPECT_EQ(tracking.state(), Imp::EState::SessionStarting);
        return std::string(store.PlayerSource());
    };
    UserProfile& user = *UsersManager::currentUser();
    user.referrerUserId = "a friend";
    EXPECT_EQ(sourceAfterASession(true, ""), "referral");
    Messenger::Broadcast<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        std::map<std::string, std::string>{{"RewardSKU", "xpromo_incoming_gems"}});
    // Invitation and reward are both present now, and the invitation wins. With the referrer
    // cleared in the next lines, the same reward decides.
    EXPECT_EQ(sourceAfterASession(true, ""), "referral");
    user.referrerUserId.clear();
    EXPECT_EQ(sourceAfterASession(true, ""), "xpromoPLK");
    // The reward is still on hand here, but the session is not a first one, so an empty source
    // becomes "unknown" and not the promotion's name.
    EXPECT_EQ(sourceAfterASession(false, ""), "unknown");
    // A first session with the reward on hand would name the promotion, but the source planted
    // beforehand is kept.
    EXPECT_EQ(sourceAfterASession(true, "organic"), "organic");
}

TEST_F(TrackingEventsTest, TheRoundsEndCountsTheEggsBoughtWithGemsAndNoneBoughtWithCoins) {
    Imp& tracking = imp();
    // The count is read from the end event of a round, so the lambda plays a short one. It is a
    // total over the player's life, and the test compares it with an earlier reading instead of a
    // fixed number.
    const auto eggsAtTheEnd = [&] {
        tracking.Notify_RoundStart(10, 1, "dragon_baby_0", PETS, "fire_default");
        tracking.Notify_RoundEnd(11, 1, 1, 9, 150, 0, 1, 1, 1, 2.7f, 0, 0, 0, 0, 0, 0, 0, "");
        const Imp::GVTrackingEvent& end = tracking.eventQueue().back();
        EXPECT_EQ(end.name, "custom.gameplay.end");
        return std::get<int>(*end.Find("totalEggBought"));
    };
    const int before = eggsAtTheEnd();
    tracking.Notify_PurchaseWithResourcesCompleted(EEconomyGroup::BUY_EGG, "egg_premium", {}, Currency::SOFT, 50, 10);
    // The same purchase as the one below, except for its currency, so the currency alone makes the
    // difference.
    EXPECT_EQ(eggsAtTheEnd(), before);
    tracking.Notify_PurchaseWithResourcesCompleted(EEconomyGroup::BUY_EGG, "egg_premium", {}, Currency::HARD, 50, 10);
    EXPECT_EQ(eggsAtTheEnd(), before + 1);
}

// What a round's runs earn is told once, at its end: a sum for each currency of at least one, free and paid apart.
TEST_F(TrackingEventsTest, ARoundsRewardsAreToldAtItsEndSummedByCurrencyFreeAndPaidApart) {
    Imp& tracking = imp();
    // Marks how far the queue has been read. Each call of told() moves it to the end, so each list
    // holds just the sources queued since the last.
    size_t from = tracking.eventQueue().size();
    const auto told = [&] {
        std::vector<std::string> sources;
        for (size_t i = from; i < tracking.eventQueue().size(); ++i) {
            const Imp::GVTrackingEvent& event = tracking.eventQueue()[i];
            if (event.name != "custom.eco.source") continue;
            sources.push_back(fmt::format("{} {} {}", std::get<std::string>(*event.Find("ecoGroup")),
                                          std::get<std::string>(*event.Find("currency")),
                                          std::get<int>(*event.Find("amountDelta"))));
        }
        from = tracking.eventQueue().size();
        return sources;
    };
    const auto earn = [&](Currency currency, int amount, bool paid) {
        tracking.Notify_EarnResources(EEconomyGroup::REWARD_RUN, currency, amount, 0, paid);
    };
    const auto endRound = [&] {
        tracking.Notify_RoundEnd(11, 1, 1, 9, 150, 0, 1, 1, 1, 2.7f, 0, 0, 0, 0, 0, 0, 0, "");
    };

    tracking.Notify_RoundStart(10, 1, "dragon_baby_0", PETS, "fire_default");
    earn(Currency::SOFT, 1, false);
    earn(Currency::SOFT, 2, false);
    earn(Currency::HARD, 0, false);
    earn(Currency::HARD, 1, true);
    earn(Currency::GOLDEN_FRAGMENTS, 1, false);
    // Brings the fragments' sum to 1 - 1 = 0, which is below one and so is left out at the end,
    // although a fragment was earned along the way.
    earn(Currency::GOLDEN_FRAGMENTS, -1, false);
    EXPECT_EQ(told(), std::vector<std::string>()) << "nothing before the round ends";
    endRound();
    // The coins are summed, 1 + 2 = 3. The free gems come to 0 and are dropped, while the paid gem
    // has a sum of its own and is told.
    EXPECT_EQ(told(), (std::vector<std::string>{"REWARD_RUN SoftCurrency_Coins 3", "REWARD_RUN HardCurrency 1"}));

    // Out of a round, a reward of a run is told at once.
    earn(Currency::SOFT, 4, false);
    EXPECT_EQ(told(), (std::vector<std::string>{"REWARD_RUN SoftCurrency_Coins 4"}));

    // A new session forgets what the round before it had earned.
    tracking.Notify_RoundStart(10, 1, "dragon_baby_0", PETS, "fire_default");
    earn(Currency::SOFT, 5, false);
    earn(Currency::HARD, 5, true);
    // Done in the middle of the round: the end that follows has no sums left to tell, for coins or
    // for paid gems.
    tracking.Session_Reset();
    endRound();
    EXPECT_EQ(told(), std::vector<std::string>());
}

TEST_F(TrackingEventsTest, OnlyTheDragonsOfTheOrdersOneToSixQueueTheirMarketingPair) {
    Imp& tracking = imp();
    const size_t before = tracking.eventQueue().size();
    // Orders 0 and 7 lie just outside the range and 6 is its upper end. The name carries the order
    // plus one, so order 6 gives the events for the 7th dragon.
    for (const int order : {0, 7, 6}) tracking.Notify_DragonUnlocked("dragon", order);
    std::vector<std::string> names;
    for (size_t i = before; i < tracking.eventQueue().size(); ++i) names.push_back(tracking.eventQueue()[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"af_7_dragon_unlocked", "fb_7_dragon_unlocked"}));
}

TEST_F(TrackingEventsTest, TheMenuReportsTheGameLoadedOncePerSession) {
    Imp& tracking = imp();
    // The queue goes to the event files each frame.
    const auto queued = [&] {
        return std::ranges::count_if(tracking.eventQueue(), [](const Imp::GVTrackingEvent& event) {
            // Find gives null for an event without this key, and it is tested before the value is
            // read.
            const TrackingValue* step = event.Find("stepName");
            return event.name == "custom.game.load.funnel" && step && std::get<std::string>(*step) == "03.game_loaded";
        });
    };
    const auto written = [] {
        const std::string files = TrackingLogFiles();
        int count = 0;
        // Counts how often the step stands in the files, moving on by one character after each
        // find. It shows a report that has already left the queue.
        for (size_t at = files.find("03.game_loaded"); at != std::string::npos;
             at = files.find("03.game_loaded", at + 1))
            ++count;
        return count;
    };
    const auto serverSteps = [] { return standin::Backend::current()->CountRequests("/api/loading/step"); };
    // The play screen reported it when the menu first showed, and not when it shows again.
    const int sent = serverSteps();
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.GoToScreen(MenuScreen::DRAGON_SELECTION);
    RunFor(2);
    menu.GoToScreen(MenuScreen::PLAY);
    RunFor(2);
    ASSERT_EQ(menu.currentScreen(), MenuScreen::PLAY);
    // Called directly as well, since coming back to the play screen may not lead to it; the
    // session's report is already made, so nothing may be queued.
    tracking.Notify_MenuLoaded();
    EXPECT_EQ(queued(), 0);
    RunFor(2);
    // The one entry is the launch's own. Neither the return to the menu nor the call above has
    // added a second.
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(serverSteps(), sent);

    // A new session, as each launch makes, reports it again: to the log and to the game's server.
    tracking.Session_Reset();
    tracking.Notify_MenuLoaded();
    EXPECT_EQ(queued(), 1);
    EXPECT_TRUE(RunUntil([&] { return serverSteps() == sent + 1; }, 300));
}

TEST_F(TrackingEventsTest, QuittingStopsTheSessionAsClosedThenEndsItAndWritesTheLog) {
    Imp& tracking = imp();
    tracking.Notify_UIButton("Shop_Button");
    tracking.Notify_ApplicationEnd();
    // No frame has run since the button was reported, so the end of the application itself has
    // emptied the queue.
    EXPECT_TRUE(tracking.eventQueue().empty());
    EXPECT_EQ(tracking.state(), Imp::EState::WaitingForSessionStart);
    const std::string written = TrackingLogFiles();
    const size_t button = written.find("custom.ui.button");
    // Each search begins where the one before it ended, which checks the order of the events as
    // well as their presence. If one is not found, the searches that start from it find nothing
    // either, and the assertions below fail.
    const size_t stop = written.find("custom.mobile.stop", button);
    const size_t closed = written.find("app_closed", stop);
    const size_t end = written.find("custom.etl.session.end", stop);
    ASSERT_NE(button, std::string::npos);
    ASSERT_NE(stop, std::string::npos) << written;
    EXPECT_NE(closed, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    EXPECT_LT(closed, end);
    // The tutorial that a new player's first session began ends with the session, unfinished, before its stop.
    const size_t mode = written.find("custom.player.mode", button);
    ASSERT_NE(mode, std::string::npos) << written;
    // The mode's event comes before the stop, and the word "Tutorial" is sought from that event
    // on, so it is found within it and not in an earlier one.
    EXPECT_LT(mode, stop);
    EXPECT_LT(written.find("Tutorial", mode), stop);
}

TEST_F(TrackingEventsTest, WithConsentRefusedNoEventThatNeedsItIsWrittenOrSent) {
    std::mutex mutex;
    std::string logged;
    // Collects the game's own log for the whole test. The lock lets a line be added from another
    // thread while this one reads the text.
    const int listener = engine::Log::AddListener([&](engine::Log::Level, std::string_view line) {
        const std::scoped_lock lock(mutex);
        logged.append(line).append("\n");
    });
    std::string written;
    GDPRManager& consent = *GDPRManager::SharedInstance();
    // Sets a country where consent is required and an age limit of 16, then refuses both consents.
    // The refusal must be in place before the dependent services go ahead, as they take up the
    // answer then.
    consent.SetDataFromLocal("FR", 16, true, false);
    consent.SetUserConsentGiven(false, false);
    consent.ProceedWithGDPRDependantAPIs();
    RunFor(3);
    // A first ad and a dragon of each order: each would send its pairs for the marketing services.
    for (int order = 1; order <= 6; ++order) imp().Notify_DragonUnlocked("dragon", order);
    imp().Notify_AdFinished(true, "rewarded", true, false, 30, "channel");
    imp().Notify_UIButton("Shop_Button");
    RunFor(2);
    Engine::SetPaused(true);
    RunFrames(2);
    // Read here while the game is paused and once more after the upload, so that a file present at
    // only one of the two moments is searched as well.
    written = TrackingLogFiles();
    Engine::SetPaused(false);
    ASSERT_TRUE(RunUntil([] { return !ArrivedEntries().empty(); }, 600));
    RunFor(2);
    // Neither the session logs in the player's folder nor the game's own log hold one of them.
    written += TrackingLogFiles();
    // Shows that the logs were in fact written and read; with empty files the check below would
    // pass for nothing.
    EXPECT_NE(written.find("custom.ui.button"), std::string::npos);
    EXPECT_EQ(MarketingNames(written), std::vector<std::string>{});
    // Taken off before the collected text is judged and before the locals that it captures go out
    // of scope.
    engine::Log::RemoveListener(listener);
    {
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(MarketingNames(logged), std::vector<std::string>{});
    }
    std::vector<std::string> names;
    for (const Json& entry : ArrivedEntries()) names.push_back(entry["e"].AsString());
    EXPECT_TRUE(std::ranges::find(names, "custom.ui.button") != names.end());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.starts_with("af_") || name.starts_with("fb_")) << name;
    }
    // Stays true only if every upload is marked as restricted. It would also be true with no
    // upload at all, but entries have been seen to arrive above.
    bool restricted = true;
    standin::Backend::current()->WithStore([&](standin::Store& store) {
        for (const Json& upload : store.Document("sessionTracking")["uploads"].items())
            restricted = restricted && upload["restricted"].AsBool();
    });
    EXPECT_TRUE(restricted);
}

TEST_F(TrackingEventsTest, UnderTheAgeLimitTheConsentPopupReportsNeitherOptInWhateverWasTicked) {
    GDPRManager& consent = *GDPRManager::SharedInstance();
    consent.SetDataFromLocal("FR", 16, true, false);
    // Both boxes are ticked in either call, so the age is the only thing that changes. The values
    // are copied out, as the event belongs to the queue.
    const auto optIns = [&](int age) {
        consent.SetUserAge(age);
        imp().Notify_ConsentPopupAccept(age, true, true, "1_1_1", 12);
        const Imp::GVTrackingEvent& event = imp().eventQueue().back();
        EXPECT_EQ(event.name, "custom.game.consentpopup");
        EXPECT_EQ(*event.Find("age"), TrackingValue(age));
        return std::pair{*event.Find("analytics_optin"), *event.Find("marketing_optin")};
    };
    using OptIns = std::pair<TrackingValue, TrackingValue>;
    // At 12, below the limit of 16, both ticks are reported as 0; at 20 they come through as 1.
    // They are sent as numbers, not as true and false.
    EXPECT_EQ(optIns(12), OptIns(TrackingValue(0), TrackingValue(0)));
    EXPECT_EQ(optIns(20), OptIns(TrackingValue(1), TrackingValue(1)));
}

TEST_F(TrackingEventsTest, UnderTheAgeLimitTheDevicesMarketingIdIsNeverSent) {
    GDPRManager& consent = *GDPRManager::SharedInstance();
    consent.SetDataFromLocal("FR", 16, true, false);
    for (const int age : {12, 20}) {
        consent.SetUserAge(age);
        // Fills the parameter directly, with no event around it, so the age rule is checked where
        // the value is made.
        TrackingEventParameter id("marketingID", "TRACK_VXA_MARKETING_ID");
        id.FillAutomaticParameter("t", 1);
        ASSERT_TRUE(id.GetFilledValue()) << age;
        // One comparison covers both directions: at 12 the fixed text must be sent, and at 20
        // anything but that text.
        EXPECT_EQ(*id.GetFilledValue() == "0000000000", age < 16) << age << ": " << *id.GetFilledValue();
    }
}

TEST_F(TrackingEventsTest, APlayedRunSendsAPerformanceSampleOfTheAreaFlownEachMinute) {
    StartRun();
    ASSERT_TRUE(AMinuteOnTheLogArrives());
    std::vector<Json> samples;
    for (const Json& entry : ArrivedEntries()) {
        if (entry["e"].AsString() == "custom.gameplay.fps") samples.push_back(entry["p"]);
    }
    // Exactly one: the wait runs a little past one minute of play, and the second sample is not
    // due before the next.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_TRUE(samples[0]["coordinatesBL"].AsString().starts_with("x=")) << samples[0].ToString();
    EXPECT_GT(samples[0]["avgFPS"].AsInt(), 0);
}

TEST_F(TrackingEventsTest, NoPerformanceSampleIsTakenWhileAnAreaSwitchesAndTheNextAreaTakesThemAgain) {
    // With no delay, a sample in every frame of play.
    FeatureSettings& features = FeatureSettingsManager::Device_CurrentFeatureSettings();
    const std::string delay = features.GetValueAsString(FeatureSettings::KEY_PERFORMANCE_TRACKING_DELAY);
    // A shared pointer calls its deleter even when it holds null, so the shipped delay is put back
    // on every way out of the test, a failed assertion included. It is declared after the text it
    // restores, so that text still exists then.
    const std::shared_ptr<void> restore(
        nullptr, [&](void*) { features.SetValueFromString(FeatureSettings::KEY_PERFORMANCE_TRACKING_DELAY, delay); });
    features.SetValueFromString(FeatureSettings::KEY_PERFORMANCE_TRACKING_DELAY, "0");
    GameSceneController& run = StartRun();
    // Runs one frame and looks for a sample left in the queue. With no delay set, the answer holds
    // for that frame.
    const auto sampled = [this] {
        RunFrames(1);
        return std::ranges::any_of(imp().eventQueue(), [](const auto& e) { return e.name == "custom.gameplay.fps"; });
    };
    // Shows that samples are being taken before the switch; otherwise the zero below would prove
    // nothing.
    ASSERT_TRUE(sampled());
    run.SwitchArea("area2");
    int frames = 0;
    int samples = 0;
    // The bound of 900 frames ends the loop if the switch does not finish, and the assertion after
    // it tells that case from a finished switch.
    for (; run.isSwitchingArea() && frames < 900; ++frames) samples += sampled();
    ASSERT_FALSE(run.isSwitchingArea());
    // The switch must have lasted for more than one frame, or there would hardly have been a
    // chance to catch a sample during it.
    EXPECT_GT(frames, 1);
    EXPECT_EQ(samples, 0);
    EXPECT_TRUE(sampled());
}

// A log-in to the server gives the tracking the player's server id; once the flow is reset it listens no more, until
// it is set up again.
TEST_F(TrackingEventsTest, ALogInNotesTheServersIdForTheTrackingUntilItIsTakenDown) {
    const std::string id = GameSessionManager::SharedInstance()->GetUID();
    ASSERT_FALSE(id.empty());
    // Plants a value that differs from the id before each log-in, so that a listener which did
    // nothing can be told from one that wrote the same id again. The result is read right after
    // the broadcast, with no frame between.
    const auto logIn = [] {
        PersistencePrefs::ServerUserId.Set("earlier");
        Messenger::Broadcast<MessengerEvents::LOGGED>(true);
        return PersistencePrefs::ServerUserId();
    };
    EXPECT_EQ(logIn(), id);
    imp().Destroy();
    EXPECT_EQ(logIn(), "earlier");
    imp().Init();
    EXPECT_EQ(logIn(), id);
}

// The end of a run's loading leads the guided second and third runs on: the second once the missions were shown and the
// eggs not yet, the third where the chest's tip stands.
TEST_F(TrackingEventsTest, TheEndOfARunsLoadingLeadsTheGuidedSecondAndThirdRunsOn) {
    CNTutorialManager& guide = CNTutorialManager::SharedInstance();
    // The guide is shared by the whole game, so its step is kept here and put back at the end.
    const CNTutorialStep before = guide.currentStep();
    UserProfile& user = *UsersManager::currentUser();
    // The first and last rows have the same step and differ only in whether the missions were
    // shown, which shows that the step alone does not lead the second run on. The chest's tip in
    // the middle row leads on without the missions.
    const struct {
        const char* name;
        bool missionsShown;
        CNTutorialStep step;
        std::vector<std::string> told;
        std::string dialogue;
        CNTutorialStep after;
    } cases[] = {
        {"second run",
         true,
         CNTutorialStep::CNTUTORIAL_GOTOGAME,
         {"run2_begin", "step3_start"},
         "TID_CNTUTORIAL_TALK_MISSION_3",
         CNTutorialStep::CNTUTORIAL_INSECONDGAME_D},
        {"third run",
         false,
         CNTutorialStep::CNTUTORIAL_TIP_CHEST_5,
         {"run3_begin", "step8_start"},
         "TID_CNTUTORIAL_TALK_CHEST_2",
         CNTutorialStep::CNTUTORIAL_TALK_CHEST_2},
        {"neither", false, CNTutorialStep::CNTUTORIAL_GOTOGAME, {}, "unchanged", CNTutorialStep::CNTUTORIAL_GOTOGAME},
    };
    for (const auto& [name, missionsShown, step, told, dialogue, after] : cases) {
        SCOPED_TRACE(name);
        user.SetTutorialStepCompleted(TutorialStep::MISSIONS_INFO, missionsShown);
        // The eggs are kept as not yet shown in all the cases, the condition that the second run
        // needs.
        user.SetTutorialStepCompleted(TutorialStep::EGG_INFO, false);
        guide.InitTutorialStep(step);
        // Set to a known text before each case, so that the last case can tell "nothing was said"
        // from a dialogue left by the case before.
        CNTutorialManager::dialogue = "unchanged";
        const size_t queued = imp().eventQueue().size();
        imp().Notify_LoadingGameplayEnd(1.f);
        std::vector<std::string> steps;
        for (size_t i = queued; i < imp().eventQueue().size(); ++i) {
            const auto& event = imp().eventQueue()[i];
            if (event.name == "custom.cn.tutorial") steps.push_back(std::get<std::string>(*event.Find("stepName")));
        }
        EXPECT_EQ(steps, told);
        EXPECT_EQ(CNTutorialManager::dialogue, dialogue);
        EXPECT_EQ(guide.currentStep(), after);
        // Closes what this case has opened, so that the next one starts without it.
        guide.HideTutorial();
    }
    guide.InitTutorialStep(before);
}

// Each visit to the shop numbers its entrance, after the player's id, one on from the last.
TEST_F(TrackingEventsTest, EachShopVisitNumbersItsEntranceOneOnFromTheLast) {
    std::vector<std::string> entrances;
    for (int visit = 0; visit < 2; ++visit) {
        imp().Notify_StoreVisited("Main_Menu");
        const auto& entry = imp().eventQueue().back();
        ASSERT_EQ(entry.name, "custom.shop.entry");
        entrances.push_back(std::get<std::string>(*entry.Find("shopEntrance_ID")));
    }
    // The number is what follows the last underscore, so "abc_7" gives 7. Searching from the end
    // lets the part before it hold underscores of its own.
    const auto number = [](const std::string& id) { return std::stoi(id.substr(id.rfind('_') + 1)); };
    EXPECT_EQ(entrances[0].substr(0, entrances[0].rfind('_')), entrances[1].substr(0, entrances[1].rfind('_')));
    // Only the step between the visits is fixed, since the player may have earlier visits; the
    // part before the number must be the same for both.
    EXPECT_EQ(number(entrances[1]), number(entrances[0]) + 1);
    EXPECT_GE(number(entrances[0]), 1);
}

TEST_F(TrackingEventsTest, APurchaseTellsWhetherAHappyHourWasOn) {
    const Ptr<HappyHourManager> happyHour = HappyHourManager::instance();
    const auto told = [] {
        imp().Notify_IAPCompleted("s1", "b1", "shop_pack_hc_1", "none", "CNY", 6.f, 120, false);
        const auto& queue = imp().eventQueue();
        // Searches from the back for the newest purchase, because earlier calls have left theirs
        // in the queue and a purchase may queue other events after it.
        const auto iap =
            std::ranges::find(queue.rbegin(), queue.rend(), "custom.player.iap", &Imp::GVTrackingEvent::name);
        EXPECT_NE(iap, queue.rend());
        // The -1 is neither of the expected values, so a missing event fails the comparison
        // without reading past the end.
        return iap != queue.rend() ? std::get<int>(*iap->Find("happyHour")) : -1;
    };
    EXPECT_EQ(told(), 0);
    happyHour->ForceStart("happy_hour_purchase");
    // Makes sure the offer is truly on, so a wrong flag below points to the report and not to the
    // offer.
    ASSERT_TRUE(happyHour->IsActive());
    EXPECT_EQ(told(), 1);
    happyHour->ForceStop("happy_hour_purchase");
    EXPECT_EQ(told(), 0);
}

TEST_F(TrackingEventsTest, ARoundsStartTellsTheDragonThatFliesItWithItsSkinAndFire) {
    StartRun();
    const Shared<IDragonData> dragon = DragonManager::CurrentDragon();
    ASSERT_TRUE(dragon);
    ASSERT_TRUE(AMinuteOnTheLogArrives());
    std::vector<Json> starts;
    for (const Json& entry : ArrivedEntries()) {
        if (entry["e"].AsString() == "custom.gameplay.start") starts.push_back(entry["p"]);
    }
    // One run was started, so there must be one start event, and the reads below need it to be
    // there.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["dragon"].AsString(), dragon->sku());
    EXPECT_FALSE(dragon->fire().empty());
    EXPECT_EQ(starts[0]["fireEquipped"].AsString(), dragon->fire());
    // The skin is reported under a name for the tracking and not by its own sku, so the same
    // translation is applied before comparing. The check for empty text after it keeps two empty
    // names from passing as equal.
    EXPECT_EQ(starts[0]["dragonSkin"].AsString(), imp().Translate_DragonDisguiseSkuToTrackingSku(dragon->disguise()));
    EXPECT_FALSE(starts[0]["dragonSkin"].AsString().empty());
}

TEST_F(TrackingEventsTest, WithoutADragonInFlightThePerformanceTrackerSamplesNothing) {
    // At the menu there is no dragon, which is what the test depends on. The tracker is then
    // started by hand and given the same minute that yields a sample in a run.
    ASSERT_FALSE(InstanceManager::player());
    imp().Notify_StartPerformanceTracker();
    ASSERT_TRUE(AMinuteOnTheLogArrives());
    for (const Json& entry : ArrivedEntries()) EXPECT_NE(entry["e"].AsString(), "custom.gameplay.fps");
}

TEST_F(TrackingEventsTest, APauseForAPurchaseLeavesTheSessionOpenAndTheNextPlainPauseEndsIt) {
    const auto pauseAndResume = [this] {
        Engine::SetPaused(true);
        RunFrames(2);
        // The session's log is written while the frames go on; the upload after it waits for it.
        TrackingManager::SharedInstance()->WaitForLogWrites();
        Engine::SetPaused(false);
        RunFrames(2);
    };
    // Announces the purchase, which excuses the one pause that follows it. The second pause has no
    // such notice and must end the session in the usual way.
    imp().Notify_IAPStarted();
    pauseAndResume();
    pauseAndResume();
    ASSERT_TRUE(RunUntil([] { return !ArrivedEntries().empty(); }, 600));
    RunFor(3);
    pauseAndResume();
    RunFor(3);
    std::vector<std::string> sessionEvents;
    for (const Json& entry : ArrivedEntries()) {
        const std::string name = entry["e"].AsString();
        // Keeps only the events of the sessions. The stop's cause is joined straight to its name,
        // and the events without one keep their bare name.
        if (name.starts_with("custom.mobile.") || name.starts_with("custom.etl.session."))
            sessionEvents.push_back(name + entry["p"]["stopCause"].AsString());
    }
    // The first pause closes and reopens the log's session but gives no mobile stop. The second
    // pause gives the stop, with its cause, before the log's end. The return from it begins a new
    // session with its own mobile start, which the third pause stops. So a mobile start is missing
    // after the first return only.
    EXPECT_EQ(sessionEvents,
              (std::vector<std::string>{"custom.etl.session.start", "custom.mobile.start", "custom.etl.session.end",
                                        "custom.etl.session.start", "custom.mobile.stopno_activity",
                                        "custom.etl.session.end", "custom.etl.session.start", "custom.mobile.start",
                                        "custom.mobile.stopno_activity", "custom.etl.session.end"}));
}

TEST(TrackingParametersTest, TheCalendarDayCountsWholeDaysAcrossTheEndOfAMonth) {
    const DateTime activation(2025, 1, 30, 18);
    // Only the dates count: nine in the morning is earlier than the activation at eighteen, but it
    // is the same day and so day 1. 4 February is five days on, which gives 6.
    EXPECT_EQ(Imp::CalendarDay(activation, DateTime(2025, 1, 30, 9)), 1);
    EXPECT_EQ(Imp::CalendarDay(activation, DateTime(2025, 2, 4)), 6);
    // The day of the month alone would take the 30th of the next month for the first day again.
    EXPECT_EQ(Imp::CalendarDay(activation, DateTime(2025, 3, 2)), 32);
    // A date before the activation gives -1, and so does one a hundred days after it, so the count
    // has a limit at both ends.
    EXPECT_EQ(Imp::CalendarDay(activation, DateTime(2025, 1, 29)), -1);
    EXPECT_EQ(Imp::CalendarDay(activation, activation.AddDays(100)), -1);
}

TEST(TrackingParametersTest, FloatsStopAtABillionAndRoundHalvesToEven) {
    Imp::GVTrackingEvent e("e");
    // The value is over the limit, so 3e9 is stored as 1e9.
    Imp::Track_AddParamFloat(e, "big", 3e9f, Imp::NO_ROUNDING);
    // 0.125 is exact in binary, so it is a true half at two decimals. Rounding to even gives 0.12,
    // where rounding upwards would give 0.13; without rounding the value stays as it is.
    Imp::Track_AddParamFloat(e, "half", 0.125f, 2);
    Imp::Track_AddParamFloat(e, "plain", 0.125f, Imp::NO_ROUNDING);
    // The key is already taken: what Find gives for it below is still the first value.
    Imp::Track_AddParamFloat(e, "big", 1.f, 2);
    EXPECT_EQ(std::get<float>(*e.Find("big")), 1e9f);
    EXPECT_FLOAT_EQ(std::get<float>(*e.Find("half")), 0.12f);
    EXPECT_EQ(std::get<float>(*e.Find("plain")), 0.125f);
    EXPECT_EQ(Imp::Track_CoordinatesToString(Vec3{1.26f, 3.04f, 9}), "x=1.3, y=3.0");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(TrackingEventsTest, AnEndedDownloadReportsItsSizesAndWhetherItCompleted) {
    using D = Downloadables::TrackerAction;
    // Turns a value of any kind into text so that an event can be compared as one line. A missing
    // key reads "none" and a key with an empty value reads "empty", which keeps the two cases
    // apart.
    const auto text = [](const TrackingValue* value) {
        if (!value) return std::string("none");
        return std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return "empty";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    return v;
                } else {
                    return fmt::format("{}", v);
                }
            },
            *value);
    };
    // The size of 1572864 bytes is reported in two units: divided by 1048576 it is 1.5 in the one
    // event, and divided by 1024 it is 1536 in the other. A load reports its end but no content
    // download, and any result other than success shows as failed in the status.
    const struct {
        D action;
        std::string result;
        std::vector<std::string> events;  // each event queued: its name, its "size", its "result" or "status"
    } cases[] = {
        {D::Download, "Success", {"custom.game.otaend 1.5 Success", "custom.player.contentDownload 1536 completed"}},
        {D::Update, "Timeout", {"custom.game.otaend 1.5 Timeout", "custom.player.contentDownload 1536 failed"}},
        {D::Load, "Success", {"custom.game.otaend 1.5 Success"}},
    };
    for (const auto& c : cases) {
        const size_t before = imp().eventQueue().size();
        GVTrackingManager::Instance()->Notify_DownloadablesEnd(c.action, "area2", 0, 1572864, 1572864, 4, "wifi",
                                                               "wifi", c.result, false);
        std::vector<std::string> events;
        for (size_t i = before; i < imp().eventQueue().size(); ++i) {
            const Imp::GVTrackingEvent& event = imp().eventQueue()[i];
            // The two events name their outcome differently, so the key to read depends on the
            // event.
            const bool end = event.name == "custom.game.otaend";
            events.push_back(event.name + " " + text(event.Find("size")) + " " +
                             text(event.Find(end ? "result" : "status")));
        }
        EXPECT_EQ(events, c.events) << c.result;
    }
    // A start is reported for what comes down, not for what is only loaded.
    for (const D action : {D::Download, D::Update, D::Load}) {
        const size_t before = imp().eventQueue().size();
        GVTrackingManager::Instance()->Notify_DownloadablesStart(action, "area2", 0, 1572864);
        // The count is the difference in the queue's size: one event for a download or an update,
        // none for a load.
        EXPECT_EQ(imp().eventQueue().size() - before, action == D::Load ? 0u : 1u) << static_cast<int>(action);
    }
}

TEST_F(TrackingEventsTest, AMissionsCooldownSkippedToItsEndReportsWhatPaidForItAndAShorterSkipNothing) {
    const struct {
        float seconds;  // below 0 for the whole cooldown
        bool ad, gems;
        std::string reported;
    } cases[] = {
        {-1.f, true, false, "new_ad"}, {-1.f, false, true, "new_pay"}, {-1.f, true, true, "new_mix"},
        {-1.f, false, false, ""},      {60.f, true, false, ""},
    };
    for (const auto& c : cases) {
        const Shared<Mission> mission = MissionManager::GetMission(Mission::Difficulty::EASY);
        ASSERT_TRUE(mission);
        // Puts the mission into its cooldown by hand in each case, as a skip that runs to the end
        // has taken it out of that state.
        mission->ChangeState(MissionState::COOLDOWN);
        const size_t before = imp().eventQueue().size();
        MissionManager::SkipMission(Mission::Difficulty::EASY, c.seconds, c.ad, c.gems);
        std::string reported;
        for (size_t i = before; i < imp().eventQueue().size(); ++i) {
            const Imp::GVTrackingEvent& event = imp().eventQueue()[i];
            // The last action found is kept, and the text stays empty if no mission event came,
            // which is what the silent cases expect.
            if (const TrackingValue* action = event.Find("action"); event.name == "custom.player.missions" && action)
                reported = std::get<std::string>(*action);
        }
        EXPECT_EQ(reported, c.reported) << c.seconds << " s, ad " << c.ad << ", gems " << c.gems;
    }
}

TEST_F(TrackingEventsTest, APurchaseIsCountedAndSparesThePlayerInterstitialsForAFortnight) {
    GameAds& ads = *GameAds::instance();
    // Brings the player to the point where interstitials are allowed: enough games played and the
    // runs to the next one used up. The assertion confirms it, so the refusal later on can only
    // come from the purchase.
    UsersManager::currentUser()->setGamesPlayed(10);
    ads.ResetIntersitialCounter();
    for (int run = 0; run < 5; ++run) ads.ReduceRunsToInterstitial();
    ASSERT_TRUE(ads.IsValidUserForInterstitials());

    // The server's clock counts in milliseconds and the purchase is stored in seconds, hence the
    // division.
    const int64_t now = GameServerManager::GetEstimatedServerTimeAsLong() / 1000;
    // The dearer pack is bought first, so that the last price and the highest differ: 600 + 120 =
    // 720 in all, with 120 as the last and 600 as the highest. The sums come from the seventh
    // argument, not from the price of 30 or 6 before it.
    imp().Notify_IAPCompleted("s1", "b1", "shop_pack_hc_2", "none", "CNY", 30.f, 600, false);
    imp().Notify_IAPCompleted("s2", "b2", "shop_pack_hc_1", "none", "CNY", 6.f, 120, false);
    TrackingPersistenceSystem& history = *imp().trackingPersistenceSystem();
    EXPECT_EQ(history.TotalPurchases(), 2);
    EXPECT_EQ(history.TotalSpent(), 720);
    EXPECT_EQ(history.LastPurchasePrice(), 120);
    EXPECT_EQ(history.MaxPurchasePrice(), 600);
    EXPECT_NEAR(static_cast<double>(history.LastPurchaseTimestamp()), static_cast<double>(now), 2.0)
        << "the server's time in seconds";
    EXPECT_FALSE(ads.IsValidUserForInterstitials()) << "just paid";

    // Moves the purchase into the past instead of letting the time go by. Thirteen days are still
    // within the fortnight and fifteen are beyond it, so the limit is checked from both sides.
    history.LastPurchaseTimestamp.Set(now - (13 * 86400));
    EXPECT_FALSE(ads.IsValidUserForInterstitials()) << "paid thirteen days ago";
    history.LastPurchaseTimestamp.Set(now - (15 * 86400));
    EXPECT_TRUE(ads.IsValidUserForInterstitials()) << "paid fifteen days ago";
}

}  // namespace
}  // namespace game
