/*
 * Carries an egg through incubation, opening and collection, and restores it from the save.
 * Changes in play go through ChangeState, which starts the timer, tells listeners and requests a
 * save, while Load sets the state silently. Times are measured against the server clock, and a
 * time reference in the profile keeps starts and openings from going backwards.
 */
#include "game/meta/rewards/eggs/Egg.h"

#include "game/app/GameSettings.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/GoalEvents.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UsersManager.h"

namespace game {

using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

namespace {

/// The time now, but never before the last start or opening: setting the clock back gains nothing.
DateTime AdvanceTimeReference() {
    // This is a reference into the profile, so the assignment below moves the stored value
    // forward.
    int64_t& reference = UsersManager::currentUser()->incubationTimeReference;
    reference = std::max(reference, ServerClock::Now().unixMilliseconds());
    return DateTime::FromUnixMilliseconds(reference);
}

}  // namespace

Shared<Egg> Egg::CreateFromSku(std::string_view sku) {
    return CreateFromDef(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, sku));
}

Shared<Egg> Egg::CreateFromDef(const Definition& def) {
    return def ? std::make_shared<Egg>(def) : nullptr;
}

Shared<Egg> Egg::CreateFromSaveData(const Json& record) {
    // The definition has to be found before anything is loaded; an unknown sku gives no egg.
    Shared<Egg> egg = CreateFromSku(record["sku"].AsString());
    if (egg) egg->Load(record);
    return egg;
}

void Egg::ChangeState(State newState) {
    EggStateChanged change;
    // Needs the egg to be owned by a shared pointer already, as the Create functions see to.
    change.egg = shared_from_this();
    change.from = m_state;
    change.to = newState;

    // Asked before m_state changes, so it speaks of the state being left. Skipping and any other
    // way out of incubation thus raise the same event.
    if (isIncubating()) Messenger::Broadcast<MessengerEvents::EGG_INCUBATION_ENDED>(change.egg);
    // The first change out of INIT leaves the egg new; the next one, whatever it is, clears the
    // mark.
    if (m_state != State::INIT) m_isNew = false;
    m_state = newState;

    if (newState == State::OPENING) AdvanceTimeReference();
    if (newState == State::INCUBATING) {
        // incubationDuration gives zero unless the egg is incubating, so m_state must be set
        // first. If the reference stands at 12:00 and the clock reads 11:00, a 30-minute egg ends
        // at 12:30, 90 minutes away by that clock.
        m_incubationEndTimestamp = AdvanceTimeReference() + incubationDuration();
        Messenger::Broadcast<MessengerEvents::EGG_INCUBATION_STARTED>(change.egg);
    }

    Broadcaster::Broadcast<BroadcastEventType::EGG_STATE_CHANGED>(change);
    if (newState != State::SHOWROOM) PersistenceFacade::instance()->Save_Request();
}

Shared<Metagame::RewardEgg> Egg::rewardData() {
    // The egg holds its reward weakly, so the caller has to keep the returned pointer for as long
    // as it needs the reward.
    Shared<Metagame::RewardEgg> reward = m_rewardData.lock();
    if (!reward) {
        reward = std::make_shared<Metagame::RewardEgg>(m_def, "");
        reward->setEgg(shared_from_this());
    }
    return reward;
}

Shared<Metagame::RewardEgg> Egg::Collect() {
    // Held to the end, as the egg is still read from the reward after it has left the inventory.
    const Shared<Metagame::RewardEgg> reward = rewardData();
    reward->Collect();
    ChangeState(State::COLLECTED);
    EggManager::RemoveEggFromInventory(reward->egg());

    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Collecting the standard egg completes the incubator step, after which
    // GetIncubationSkipCostPC starts to ask a price.
    if (m_def->sku() == SKU_STANDARD_EGG) user->SetTutorialStepCompleted(TutorialStep::EGG_INCUBATOR, true);
    ++user->eggsCollected;
    PersistenceFacade::instance()->Save_Request();
    Messenger::Broadcast<MessengerEvents::EGG_OPENED>(reward->egg());
    return reward;
}

TimeSpan Egg::incubationDuration() const {
    if (!isIncubating()) return TimeSpan::zero;
    switch (CPGachaTest::incubationTime()) {
        case CPGachaTest::IncubationTime::DEFAULT:
            // Fractions of a second are dropped: 1.5 minutes give 90 seconds, and 0.33 give 19. A
            // row without the value takes one minute.
            return TimeSpan::FromSeconds(std::trunc(m_def->GetAsFloat("incubationMinutes", 1.f) * 60.f));
        case CPGachaTest::IncubationTime::SECONDS_10: return TimeSpan::FromSeconds(10);
        case CPGachaTest::IncubationTime::SECONDS_30: return TimeSpan::FromSeconds(30);
        case CPGachaTest::IncubationTime::SECONDS_60: return TimeSpan::FromSeconds(60);
    }
    return TimeSpan::zero;
}

TimeSpan Egg::incubationElapsed() const {
    return ServerClock::Now() - incubationStartTimestamp();
}

TimeSpan Egg::incubationRemaining() const {
    // Goes below zero once the end has passed.
    return m_incubationEndTimestamp - ServerClock::Now();
}

float Egg::incubationProgress() const {
    const double duration = incubationDuration().totalSeconds();
    // An egg that isn't incubating has a duration of zero, so this test also prevents a division
    // by it. An egg 45 seconds into 90 gives 0.5, and one past its end stays at 1.
    return duration > 0 ? Math::Clamp01(static_cast<float>(incubationElapsed().totalSeconds() / duration)) : 0.f;
}

int Egg::GetIncubationSkipCostPC() const {
    if (!isIncubating() || !UsersManager::currentUser()->IsTutorialStepCompleted(TutorialStep::EGG_INCUBATOR)) return 0;
    return GameSettings::ComputePCForTime(incubationRemaining());
}

bool Egg::SkipIncubation() {
    if (!isIncubating()) return false;
    ChangeState(State::READY);
    return true;
}

void Egg::ReduceIncubationEndTime(int64_t seconds) {
    // Works in whole seconds, and neither changes the state nor requests a save, so both are left
    // to the caller.
    m_incubationEndTimestamp = DateTime::FromUnixSeconds(m_incubationEndTimestamp.unixSeconds() - seconds);
}

void Egg::Load(const Json& record) {
    const std::string sku = record["sku"].AsString();
    // If the sku is no longer in the rules, the egg keeps the definition it was made with.
    if (Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, sku))
        m_def = std::move(def);
    m_state = State{record["state"].AsInt()};
    // An egg saved in the middle of opening was not collected yet, so it comes back ready to be
    // opened again.
    if (m_state == State::OPENING) m_state = State::READY;
    m_isNew = SafeParse<bool>(record["isNew"]);
    m_incubationEndTimestamp = SafeParse<DateTime>(record["incubationEndTimestamp"]);
}

Json Egg::Save() const {
    return Json::Object({{"sku", m_def->sku()},
                         {"state", SafeToString(m_state)},
                         {"isNew", SafeToString(m_isNew)},
                         {"incubationEndTimestamp", SafeToString(m_incubationEndTimestamp)}});
}

}  // namespace game
