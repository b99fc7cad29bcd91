/*
 * Draws one bar of the interface, whose m_type decides which of the dragon's values it follows:
 * health, energy, fury, super fury or shield. OnCreate finds the sliders and decorations by name,
 * and Ready waits for the level before it sizes the bar and adds the listeners its type needs.
 * PeriodicUpdate does nothing until Ready has set m_ready; from then on it reads the values afresh
 * and moves the sliders, text, icon and glow. Events only alter the state around this, such as the
 * super-fury timer, the gradient, the shake and the particles.
 */
#include "game/hud/widgets/HUDStatBar.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/shield/DragonShieldBehaviour.h"
#include "game/fire/FuryRushToggled.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/fx/UIGradient.h"

namespace game {

DESCRIBE(HUDStatBar, m_type, m_maxScreenSize, m_damageBarSpeed, m_livesAmount)

namespace {

// The position in this list is the index into m_bars, which the code also addresses through the
// Bars enum, so the two orders must agree.
constexpr std::array<std::string_view, 4> BAR_NAMES{"BaseSlider", "ExtraSlider", "DamageSlider", "Background"};
constexpr float SUPER_FURY_SHOW_SECONDS = 10.f;
// Long enough to outlast a mega fury; the signal that ends the rush cuts the timer short.
constexpr float SUPER_FURY_ACTIVE_SECONDS = 3600.f;
constexpr float SHAKE_SECONDS = 0.25f;
constexpr float SHAKE_DEGREES = 5.f;
constexpr float CHANGING = 0.001f;  // a difference below which a bar is at rest

// Writes only what differs, so a bar at rest does not touch its slider at every update.
void SetRange(Slider& slider, float max) {
    if (slider.minValue() != 0.f) slider.setMinValue(0.f);
    if (slider.maxValue() != max) slider.setMaxValue(max);
}

void SetValue(Slider& slider, float value) {
    if (slider.value() != value) slider.setValue(value);
}

}  // namespace

void HUDStatBar::OnCreate() {
    IHUDWidget::OnCreate();
    for (size_t i = 0; i < m_bars.size(); ++i) {
        const Ptr<SceneObject> bar = object().FindDescendant(BAR_NAMES[i]);
        if (!bar) continue;
        BarData& data = m_bars[i];
        data.transform = &bar->transform();
        data.slider = bar->GetComponent<Slider>();
        data.gradient = bar->GetComponentInChildren<UIGradient_OLD>(true);
        // Kept so that RestoreGradient can undo the tint of a mummy revive.
        if (data.gradient) {
            data.color1 = data.gradient->color1();
            data.color2 = data.gradient->color2();
        }
    }
    m_canvasGroup = GetComponent<CanvasGroup>();
    if (const Ptr<SceneObject> text = object().FindDescendant("TextValue")) m_valueTxt = text->GetComponent<Text>();
    if (const Ptr<SceneObject> title = object().FindDescendant("Title")) m_title = title->GetComponent<Text>();
    m_invulnerabilityGlow = object().FindDescendant("InvulnerabilityGlow");
    m_icon = object().FindDescendant("Icon");
    if (m_icon) {
        m_iconImage = m_icon->GetComponentInChildren<Image>(true);
        m_iconColorFX = m_icon->GetComponentInChildren<UIColorFX>(true);
    }
    m_particles = object().GetComponentInChildren<ParticleEmitter>(true);
    if (m_particles) m_particles->Stop();
    m_areParticlesPlaying = false;
    // Makes the first update that has a player place the bars at once instead of easing them up
    // from their initial values.
    m_instantSet = true;
    m_ready = false;
}

// A listener added in Ready or ShowTitle needs its counterpart here, whichever bar type adds it.
void HUDStatBar::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &HUDStatBar::OnLevelUp});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &HUDStatBar::OnKnockOut});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &HUDStatBar::OnRevive});
    Messenger::RemoveListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, &HUDStatBar::OnMummyRevive});
    Broadcaster::RemoveListener(BroadcastEventType::BOOST_TOGGLED, this);
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::RemoveListener(BroadcastEventType::SHIELD_HIT, this);
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Messenger::RemoveListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, &HUDStatBar::OnFireReady});
}

// Waits for the loaded level because the width, the titles and the shield check all read the
// player's dragon.
Routine HUDStatBar::Ready() {
    co_await Until([] {
        const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
        return run && run->IsLevelLoaded();
    });
    ResizeBars();
    const Ptr<DragonPlayer> player = InstanceManager::player();
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &HUDStatBar::OnLevelUp});
    // Only the super-fury bar uses this timer. Starting it full shows that bar for the first ten
    // seconds, fades included.
    m_timer = m_timerDuration = SUPER_FURY_SHOW_SECONDS;
    switch (m_type) {
        case Type::Health:
            Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &HUDStatBar::OnKnockOut});
            Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &HUDStatBar::OnRevive});
            Messenger::AddListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, &HUDStatBar::OnMummyRevive});
            RefreshIcons(false);
            break;
        case Type::Energy:
            ShowTitle(player ? player->data()->tidBoostAction() : "");
            Broadcaster::AddListener(BroadcastEventType::BOOST_TOGGLED, this);
            break;
        case Type::Fury: ShowTitle(player ? player->data()->tidEnergyBar() : ""); break;
        case Type::SuperFury: Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this); break;
        case Type::Shield:
            // A dragon without a shield gets no shield bar at all.
            if (!player || !player->dragonShieldBehaviour()) object().SetActive(false);
            Broadcaster::AddListener(BroadcastEventType::SHIELD_HIT, this);
            break;
    }
    m_ready = true;
    Messenger::AddListener<MessengerEvents::CN_FIRE_START_PARCITLE>({this, &HUDStatBar::OnFireReady});
}

// Without a player the result keeps hasPlayer as it is by default, and PeriodicUpdate then leaves
// the sliders alone. The braced lists follow the order base, extra, value, size per unit,
// hasPlayer.
HUDStatBar::Values HUDStatBar::ReadValues() const {
    Values values;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return values;
    values.hasPlayer = true;
    switch (m_type) {
        case Type::Health:
            values = {player->healthBase(), player->healthMax(), player->health(),
                      player->data() ? player->data()->statsBarRatio() : 0.01f, true};
            break;
        case Type::Energy: values = {player->energyBase(), player->energyMax(), player->energy(), 0.01f, true}; break;
        // The two furies set only their progress; base, extra and the size per unit keep the
        // defaults of Values.
        case Type::Fury: values.value = player->furyProgression(); break;
        case Type::SuperFury: values.value = player->superFuryProgression(); break;
        case Type::Shield: values = {player->shieldMax(), player->shieldMax(), player->shield(), 0.002f, true}; break;
    }
    return values;
}

// Lower quality levels update less often: level 0 every 0.2 seconds, levels 1 and 2 every 0.1.
// From level 3 the interval is 0, and the step in PeriodicUpdate is then the frame's own time.
float HUDStatBar::GetUpdateIntervalByQualityLevel(int qualityLevel) const {
    if (qualityLevel < 1) return 0.2f;
    if (qualityLevel < 3) return 0.1f;
    return 0.f;
}

// The bar grows with the dragon's base value up to m_maxScreenSize. An energy base of 50 at 0.01 a
// unit gives half the full width, and 100 or more gives all of it. A shield, at 0.002 a unit,
// needs 500 for that.
void HUDStatBar::ResizeBars() {
    const Values values = ReadValues();
    const bool bySize = m_type == Type::Health || m_type == Type::Energy || m_type == Type::Shield;
    const float width = bySize ? std::clamp(values.base * values.sizePerUnit, 0.f, 1.f) * m_maxScreenSize
                               : values.extra * m_maxScreenSize;
    if (const Ptr<RectTransform> rect = RectTransform::Of(object())) {
        rect->setSizeDelta({width, rect->sizeDelta().y});
    }
    // Turns a threshold in units of width into a share of the bar, to be compared with normalized
    // slider values; a bar without width gets 0 instead of a division by zero.
    m_damageAnimationThreshold = width > 0.f ? DAMAGE_BAR_ANIMATION_THRESHOLD / width : 0.f;
}

// An absent slider gives no value, which callers can tell from a bar standing at 0.
std::optional<float> HUDStatBar::SliderValue(Bars bar) const {
    const Ref<Slider>& slider = m_bars[static_cast<size_t>(bar)].slider;
    return slider ? std::optional(slider->value()) : std::nullopt;
}

void HUDStatBar::PeriodicUpdate() {
    if (!m_ready) return;
    // The pets' powers give their revives once the dragon is out, after the bar has first counted its lives.
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (m_livesAmount && player && player->GetReminingLives() != m_livesShown) RefreshIcons(false);
    // Unscaled time keeps the bars moving at their usual pace while the game is slowed, and the
    // larger of the two covers a frame that took longer than the interval.
    const float step = std::max(UPDATE_INTERVAL(), Time::UnscaledDelta());
    const Values values = ReadValues();
    if (values.hasPlayer) {
        Slider* base = m_bars[static_cast<size_t>(Bars::BASE)].slider;
        Slider* extra = m_bars[static_cast<size_t>(Bars::EXTRA)].slider;
        Slider* damage = m_bars[static_cast<size_t>(Bars::DAMAGE)].slider;
        for (Slider* slider : {base, extra, damage}) {
            if (slider) SetRange(*slider, values.extra);
        }
        const Slider* reference = extra ? extra : base;
        // Covers a share of the gap equal to the step: from 0.2 towards 1 with a step of 0.1 the
        // bar goes to 0.28. It must be read before the sliders move below.
        const float smoothed = reference ? Math::Lerp(reference->value(), values.value, step) : values.value;
        // A loss shows at once, and only a gain is eased. The first placement also skips the
        // easing.
        const auto follow = [&](Slider& slider, float value, float smooth) {
            SetValue(slider, m_instantSet || value <= slider.value() ? value : smooth);
        };
        if (extra) follow(*extra, values.value, smoothed);
        // The base bar stops at the base value and the extra bar shows the rest: with a base of
        // 100, a maximum of 150 and a value of 120, they stand at 100 and 120.
        if (base) follow(*base, std::min(values.value, values.base), std::min(smoothed, values.base));
        if (m_type == Type::Shield && m_icon) {
            // The icon throbs while the shield fills again.
            const float throb = values.value > smoothed + CHANGING
                                    ? 1.f + 0.2f * std::max(0.f, std::sin(20.f * static_cast<float>(Time::Now())))
                                    : 1.f;
            m_icon->transform().setLocalScale({throb, throb, throb});
        }
        // The damage bar trails behind the others so that a loss stays visible for a moment. Its
        // target is the higher of the two bars, read after they have moved.
        if (damage) {
            const float target = std::max(extra ? extra->value() : 0.f, base ? base->value() : 0.f);
            if (m_instantSet) {
                SetValue(*damage, target);
            } else if (damage->normalizedValue() > (target / values.extra) + m_damageAnimationThreshold) {
                // Falls by a share of the whole bar, then converts back to units, never going
                // below the target. With a maximum of 200, a bar at 0.8 and a fall of 0.05 it
                // moves to 150. A gap within the threshold is left as it is.
                const float fallen = damage->normalizedValue() - step * m_damageBarSpeed;
                SetValue(*damage, std::max(fallen * values.extra, target));
            } else if (target > damage->value()) {
                // When the value rises past the damage bar, that bar is lifted with it at once,
                // ready to mark the next loss.
                SetValue(*damage, target);
            }
        }
        if (m_type == Type::Fury || m_type == Type::SuperFury) {
            const float capped = base ? std::min(smoothed, values.base) : smoothed;
            // Without a damage slider the real value is compared with the eased one, so the
            // particles play while the bar is still catching up.
            const float compared = damage ? std::max(extra ? extra->value() : 0.f, base ? base->value() : 0.f)
                                          : std::min(values.value, values.base);
            FollowFury(compared, capped);
        }
        // The text follows the extra slider rather than the dragon, so it counts up along with the
        // easing. It is rebuilt only when the value or the maximum has changed, and fractions are
        // dropped: 99.7 reads 99.
        if (m_valueTxt && extra &&
            (extra->value() != m_extraBarLastValue || extra->maxValue() != m_extraBarLastMaxValue)) {
            m_extraBarLastValue = extra->value();
            m_extraBarLastMaxValue = extra->maxValue();
            m_valueTxt->setText(fmt::format("{}/{}",
                                            StringUtils::FormatNumber(static_cast<int64_t>(m_extraBarLastValue)),
                                            StringUtils::FormatNumber(static_cast<int64_t>(m_extraBarLastMaxValue))));
        }
        // hasPlayer was set from this same player during this update, so it is used here without
        // another check.
        const Ptr<DragonPlayer> player = InstanceManager::player();
        const Ptr<DragonBoostBehaviour> boost = player->dragonBoostBehaviour();
        if (m_type == Type::Energy && m_iconColorFX) {
            // Grey while there is too little energy to boost.
            const bool canBoost = boost && (boost->HasEnoughEnergyToBoost() || boost->IsBoostActive());
            m_iconColorFX->setSaturation(Math::Lerp(m_iconColorFX->saturation(), canBoost ? 0.f : -1.f, step * 10.f));
        }
        if (m_invulnerabilityGlow) {
            // On the energy bar the glow marks a boost that does not drain energy; on the health
            // bar it marks invulnerability.
            if (m_type == Type::Energy) m_invulnerabilityGlow->SetActive(boost && !boost->IsDraining());
            if (m_type == Type::Health)
                m_invulnerabilityGlow->SetActive(player->IsInvulnerable() || DebugSettings::invulnerable());
        }
        // Cleared only after a pass with a player, so a bar that has to wait for its dragon is
        // still placed without easing.
        m_instantSet = false;
    }
    // From here on, only the fading of the super-fury bar is left, and it runs with or without a
    // player.
    if (m_type != Type::SuperFury || !m_canvasGroup) return;
    m_timer -= step;
    float alpha = 1.f;
    // The bar fades in over the first second and out over the last. With a duration of 10, a timer
    // at 9.4 gives an alpha of 0.6, one at 0.3 gives 0.3, and between 9 and 1 the bar is fully
    // shown.
    if (m_timer <= 0.f) {
        alpha = 0.f;
    } else if (m_timer <= 1.f) {
        alpha = m_timer;
    } else if (m_timer >= m_timerDuration - 1.f) {
        alpha = 1.f - (m_timer - (m_timerDuration - 1.f));
    }
    m_canvasGroup->setAlpha(alpha);
}

// Acts only when the particles are not yet in the wanted state, so an effect that is already
// playing is not restarted at each update.
void HUDStatBar::FollowFury(float compared, float smoothed) {
    if (!m_particles) return;
    const bool moving = std::abs(compared - smoothed) > CHANGING;
    if (moving && !m_particles->playing()) m_particles->Play();
    if (!moving && m_particles->playing()) m_particles->Stop();
}

void HUDStatBar::SetBarsRotations(float degrees) {
    const Quat rotation = Quat::AngleAxis(degrees, Vec3::forward);
    for (BarData& bar : m_bars) {
        if (bar.transform) bar.transform->setLocalRotation(rotation);
    }
}

Routine HUDStatBar::ShakeBars() {
    // Set before the first wait, so another big hit does not start a second shake on top of this
    // one.
    m_areParticlesPlaying = true;
    if (m_particles) m_particles->Play();
    for (float t = 0.f; t < SHAKE_SECONDS; t += Time::Delta()) {
        // The cosine runs from 1 through 0 at 0.125 seconds to -1 at the end, while a sine of the
        // clock varies the swing. The product never tilts a bar by more than 5 degrees.
        SetBarsRotations(std::cos(4.f * Math::Pi * t) * SHAKE_DEGREES *
                         std::sin(10.f * static_cast<float>(Time::Now())));
        co_await NextFrame();
    }
    // The last swing rarely ends at zero, so the bars are set straight explicitly.
    SetBarsRotations(0.f);
    m_areParticlesPlaying = false;
}

// The event type must be checked before each cast, since it alone tells which kind of info was
// sent.
void HUDStatBar::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) {
        ShowTitle(m_titleTid);
        return;
    }
    if (eventType == BroadcastEventType::SHIELD_HIT) {
        if (static_cast<const ShieldHit&>(info).bigHit && !m_areParticlesPlaying) StartRoutine(ShakeBars());
        return;
    }
    if (eventType == BroadcastEventType::BOOST_TOGGLED) {
        OnBoostToggled(static_cast<const ToggleParam&>(info).value);
        return;
    }
    if (eventType != BroadcastEventType::FURY_RUSH_TOGGLED) return;
    const auto& toggled = static_cast<const FuryRushToggled&>(info);
    // The end of a standard rush shows the super-fury meter again for ten seconds, starting with a
    // fade-in.
    if (toggled.type == BreathType::Standard && !toggled.activated) {
        m_timer = m_timerDuration = SUPER_FURY_SHOW_SECONDS;
    } else if (toggled.type == BreathType::Mega && toggled.activated) {
        m_timer = m_timerDuration = SUPER_FURY_ACTIVE_SECONDS;
    } else if (toggled.type == BreathType::Mega) {
        // Leaves exactly the fade-out: the alpha starts at 1 and falls to 0 within a second.
        m_timer = 1.f;
    }
}

void HUDStatBar::ShowTitle(const std::string& tid) {
    if (tid.empty() || !m_title) return;
    // An empty m_titleTid means that no title has been shown yet, so the language listener is
    // added once. The test has to come before the assignment below.
    if (m_titleTid.empty()) Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    m_titleTid = tid;
    m_title->setText(Strings::ToUpper(LocalizationManager::SharedInstance()->Localize(tid)));
}

void HUDStatBar::RefreshIcons(bool) {
    if (!m_livesAmount) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const int lives = player ? player->GetReminingLives() : 0;
    // Remembered even when the label is hidden, because PeriodicUpdate compares it with the
    // dragon's count to know when to refresh.
    m_livesShown = lives;
    m_livesAmount->object().SetActive(lives >= 1);
    // The life in use counts too: two remaining lives read x3, and with none remaining the label
    // is hidden.
    if (lives >= 1) m_livesAmount->setText("x" + std::to_string(lives + 1));
}

// Takes away the tint a mummy revive may have left on the base bar.
void HUDStatBar::OnKnockOut(DamageType, Transform*) {
    RestoreGradient();
    RefreshIcons(true);
}

void HUDStatBar::OnRevive(ReviveReason) {
    RestoreGradient();
    RefreshIcons(true);
}

// Tints the base bar until the next knock-out or revive restores its own colours.
void HUDStatBar::OnMummyRevive() {
    BarData& base = m_bars[static_cast<size_t>(Bars::BASE)];
    if (!base.gradient) return;
    base.gradient->setColor1(Color(201.f / 255.f, 140.f / 255.f, 9.f / 255.f));
    base.gradient->setColor2(Color(124.f / 255.f, 112.f / 255.f, 84.f / 255.f));
}

void HUDStatBar::RestoreGradient() {
    BarData& base = m_bars[static_cast<size_t>(Bars::BASE)];
    if (!base.gradient) return;
    base.gradient->setColor1(base.color1);
    base.gradient->setColor2(base.color2);
}

// The flag keeps repeated signals from restarting or stopping the particles twice. ShakeBars uses
// the same flag, so a change to one affects the other.
void HUDStatBar::OnBoostToggled(bool active) {
    if (!m_particles) return;
    if (active && !m_areParticlesPlaying) {
        m_particles->Play();
        m_areParticlesPlaying = true;
    } else if (!active && m_areParticlesPlaying) {
        m_particles->Stop();
        m_areParticlesPlaying = false;
    }
}

}  // namespace game
