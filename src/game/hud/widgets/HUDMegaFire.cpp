/*
 * Shows the mega fire meter as a row of flames and starts the tweens of a fire rush. The row cuts
 * the player's progress, from 0 to 1, into as many parts as there are tokens, and its counter
 * remembers how many flames it has dealt with. While filling, Step lights flames from left to
 * right; during a mega rush it burns them down from the right. Events move the row towards the
 * rush, and an empty meter brings it back to filling. Each slot keeps its own state and animates
 * its own fill.
 */
#include "game/hud/widgets/HUDMegaFire.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/components/DisableInSeconds.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/FuryRushToggled.h"

namespace game {

DESCRIBE(UIIconFireColors, m_baseImage, m_insideImage, m_baseColor, m_insideColor)
DESCRIBE(HUDMegaFireSlot, m_burstParticle, m_consumeParticle)
DESCRIBE(HUDMegaFireRushBar, m_slotList)
DESCRIBE(HUDFireRush)

namespace {

constexpr int DEFAULT_SUPER_FURY_MAX = 8;
constexpr std::string_view ICON_NAME = "PF_IconFire";

int SuperFuryMax() {
    // The number of flames comes from content, with 8 used when the definition or its field is
    // absent.
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "dragonSettings");
    return settings ? settings->GetAsInt("superfuryMax", DEFAULT_SUPER_FURY_MAX) : DEFAULT_SUPER_FURY_MAX;
}

}  // namespace

// A fire icon.

void UIIconFireColors::UpdateColor() {
    if (m_baseImage) m_baseImage->setColor(m_baseColor);
    if (m_insideImage) m_insideImage->setColor(m_insideColor);
}

void UIIconFireColors::setAlpha(float alpha) {
    // The alpha is stored in the colours themselves, so a later UpdateColor keeps it.
    m_baseColor.a = alpha;
    m_insideColor.a = alpha;
    UpdateColor();
}

// One flame of the row.

void HUDMegaFireSlot::OnStart() {
    // Until the row has read the meter, a slot shows the empty state it is in.
    const Ptr<UIIconFireColors> fire = icon();
    // The row may have set this slot before its start; testing the state keeps a full flame from
    // being blanked.
    if (fire && m_state == State::Empty) fire->setAlpha(0.f);
}

Ptr<UIIconFireColors> HUDMegaFireSlot::icon() {
    // Looked up on first use and then kept, so the row can set a slot that has not started yet.
    if (!m_icon) {
        if (const Ptr<SceneObject> found = object().FindDescendant(ICON_NAME))
            m_icon = found->GetComponent<UIIconFireColors>();
    }
    return m_icon;
}

float HUDMegaFireSlot::iconAlpha() const {
    return m_icon ? m_icon->alpha() : 0.f;
}

void HUDMegaFireSlot::CreatePools() {
    if (m_burstParticle.IsValid()) m_burstParticle.CreatePool();
    if (m_consumeParticle.IsValid()) m_consumeParticle.CreatePool();
}

void HUDMegaFireSlot::Full() {
    if (const Ptr<UIIconFireColors> fire = icon()) fire->setAlpha(1.f);
    m_state = State::Full;
}

void HUDMegaFireSlot::Empty() {
    if (const Ptr<UIIconFireColors> fire = icon()) fire->setAlpha(0.f);
    m_state = State::Empty;
}

// Only starts the fill: OnFrame raises the alpha by FILL_SPEED a second from where it stands, and
// Full then sets it to exactly 1.
void HUDMegaFireSlot::Fill() {
    m_delta = FILL_SPEED;
    if (m_burstParticle.IsValid()) m_burstParticle.Spawn(&transform());
    m_state = State::Fill;
}

void HUDMegaFireSlot::OnFrame() {
    if (m_state != State::Fill) return;
    const Ptr<UIIconFireColors> fire = icon();
    const float alpha = (fire ? fire->alpha() : 0.f) + m_delta * Time::Delta();
    if (alpha >= 1.f) {
        Full();
    } else if (fire) {
        fire->setAlpha(alpha);
    }
}

// Here delta is the part of the flame that is left, from 1 down to 0, and not a time step. It is
// used directly as the icon's alpha. An empty slot ignores the call, so putting it out twice does
// no harm.
void HUDMegaFireSlot::Consume(float delta) {
    if (m_state == State::Empty) return;
    if (const Ptr<UIIconFireColors> fire = icon()) fire->setAlpha(delta);
    if (delta <= 0.f) {
        m_state = State::Empty;
    } else if (delta <= LET_GO_AT) {
        // Near the end the effect's own timer is started to switch it off. The reference is then
        // dropped, so the following calls in this range do not start the timer again.
        if (const Ptr<SceneObject> effect = m_consumeEffect) {
            if (const Ptr<DisableInSeconds> timer = effect->GetComponent<DisableInSeconds>()) timer->Activate();
        }
        m_consumeEffect = nullptr;
    } else if (m_state != State::Consume) {
        // It stays while the flame burns down, and is let go near the end.
        if (m_consumeParticle.IsValid()) m_consumeEffect = m_consumeParticle.Spawn(&transform());
        m_state = State::Consume;
    }
}

// The row.

void HUDMegaFireRushBar::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Messenger::RemoveListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &HUDMegaFireRushBar::OnPrewarm});
}

HUDMegaFireSlot* HUDMegaFireRushBar::Slot(int index) const {
    // A row shorter than the meter leaves the flames beyond its end out.
    return index >= 0 && index < static_cast<int>(m_slotList.size()) ? m_slotList[index].get() : nullptr;
}

Routine HUDMegaFireRushBar::Setup() {
    // The meter is read only once the level has loaded. A missing player counts as an empty meter.
    co_await Until([] {
        const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
        return run && run->IsLevelLoaded();
    });
    const Ptr<DragonPlayer> player = InstanceManager::player();
    Arrange(SuperFuryMax(), player ? player->superFuryProgression() : 0.f);
}

void HUDMegaFireRushBar::Arrange(int tokens, float superFuryProgression) {
    m_megaFireTokens = tokens;
    // Only whole flames count: with 8 tokens, a progress of 0.5 lights slots 0 to 3, and 0.6 gives
    // 4.8, which still lights four.
    m_megaFireProgress = static_cast<int>(std::floor(superFuryProgression * static_cast<float>(m_megaFireTokens)));
    for (int i = 0; i < static_cast<int>(m_slotList.size()); ++i) {
        HUDMegaFireSlot* slot = Slot(i);
        if (!slot) continue;
        // Slots beyond the number of tokens are switched off: with 10 slots and 8 tokens, the last
        // two disappear.
        const bool used = i < m_megaFireTokens;
        if (used) {
            i < m_megaFireProgress ? slot->Full() : slot->Empty();
            slot->CreatePools();
        }
        slot->object().SetActive(used);
    }
    // Each listener is removed before it is added, so arranging the row again leaves it registered
    // once.
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Messenger::RemoveListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &HUDMegaFireRushBar::OnPrewarm});
    Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &HUDMegaFireRushBar::OnPrewarm});
    m_state = State::Filling_Up;
}

void HUDMegaFireRushBar::OnPrewarm(BreathType type, float) {
    // Step does nothing in this state, so the row stands still between the prewarm and the start
    // of the rush.
    if (type == BreathType::Mega) m_state = State::PreActive;
}

void HUDMegaFireRushBar::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    // The cast relies on the row being registered for this one event type. Whether the rush starts
    // or ends is not looked at; Step returns to filling when the meter reads zero.
    if (static_cast<const FuryRushToggled&>(info).type == BreathType::Mega) m_state = State::Active;
}

void HUDMegaFireRushBar::OnFrame() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (player) Step(player->superFuryProgression());
}

void HUDMegaFireRushBar::Step(float superFuryProgression) {
    const float tokens = static_cast<float>(m_megaFireTokens);
    if (m_state == State::Filling_Up) {
        const int target = static_cast<int>(std::floor(superFuryProgression * tokens));
        // One flame is started per call, so a jump from 2 to 5 lights slots 2, 3 and 4 on
        // successive frames. The counter is also the index of the next flame, and it advances even
        // where the row has no slot.
        if (m_megaFireProgress < target) {
            if (HUDMegaFireSlot* slot = Slot(m_megaFireProgress)) slot->Fill();
            ++m_megaFireProgress;
        }
    } else if (m_state == State::Active) {
        const float p = superFuryProgression * tokens;
        // An empty meter puts out the first flame, which no lower flame would do, and resets the
        // counter for the next filling.
        if (p <= 0.f) {
            m_megaFireProgress = 0;
            if (HUDMegaFireSlot* slot = Slot(0)) slot->Consume(0.f);
            m_state = State::Filling_Up;
            return;
        }
        const int i = static_cast<int>(std::floor(p));
        // A completely full meter has no flame burning yet: 8.0 of 8 would point past the last
        // slot.
        if (i >= m_megaFireTokens) return;
        // The whole part of p picks the burning flame and the fraction is what is left of it. With
        // 8 tokens, 7.6 only moves the counter from 8 to 7; 7.5 then shows slot 7 at half, and 6.9
        // puts it out and moves on to slot 6.
        if (i == m_megaFireProgress) {
            if (HUDMegaFireSlot* slot = Slot(i)) slot->Consume(p - static_cast<float>(m_megaFireProgress));
        } else {
            if (m_megaFireProgress < m_megaFireTokens) {
                if (HUDMegaFireSlot* slot = Slot(m_megaFireProgress)) slot->Consume(0.f);
            }
            m_megaFireProgress = i;
        }
    }
}

// The start of a fire rush.

void HUDFireRush::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void HUDFireRush::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void HUDFireRush::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    // Only the start of a rush restarts the tweens, which are found by their shared id; its end
    // passes without effect here.
    if (static_cast<const FuryRushToggled&>(info).activated) Tween::RestartAll(TWEEN_ID);
}

}  // namespace game
