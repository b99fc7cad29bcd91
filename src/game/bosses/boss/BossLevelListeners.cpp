/*
 * Lets the arena follow the boss's fight through three components that listen to its messages. One
 * moves the camera frame, swaps the fog areas and blends material colours when a fireball rain
 * starts or ends; one moves the camera frame for the projectile attack; one passes phase changes
 * to the spawner beside it and regularly offers that spawner a new wave. The first two keep a
 * handle to their running routine and stop it before they start another, so that a quick change of
 * attack leaves a single routine in charge.
 */
#include "game/bosses/boss/BossLevelListeners.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/fx/ambience/FogArea.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {

namespace {

constexpr std::string_view UP_COLOR = "_UpColor";
constexpr std::string_view DOWN_COLOR = "_DownColor";
constexpr std::string_view BACKGROUND_COLOR = "_BackgroundColor";
constexpr std::string_view MOON_COLOR = "_MoonColor";
constexpr std::string_view TINT = "_Tint";

void SetFrame(float distance) {
    // Without a game camera the request is dropped and not repeated later.
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera())
        camera->SetFrameWidthIncrement(distance, distance);
}

// Skips renderers that are gone or have no material, so the result can be shorter than the input
// and its indices needn't match.
std::vector<std::shared_ptr<Material>> OwnMaterials(const std::vector<Ref<Renderer>>& renderers) {
    std::vector<std::shared_ptr<Material>> materials;
    for (const Ref<Renderer>& renderer : renderers) {
        if (const Ptr<Renderer> live = renderer) {
            if (std::shared_ptr<Material> material = live->material()) materials.push_back(std::move(material));
        }
    }
    return materials;
}

void SetActive(const Ref<FogArea>& area, bool active) {
    if (const Ptr<FogArea> fog = area) fog->object().SetActive(active);
}

Color Mix(Color from, Color to, float t) {
    return {Math::Lerp(from.r, to.r, t), Math::Lerp(from.g, to.g, t), Math::Lerp(from.b, to.b, t),
            Math::Lerp(from.a, to.a, t)};
}

}  // namespace

DESCRIBE(BossFireballRainListener, m_config, m_normalFogArea, m_fireballRainFogArea, m_cloudsMeshRenderer,
         m_tintMeshRenderer, m_backgroundMeshRenderer)
DESCRIBE(BossProjectilesListener, m_config)
DESCRIBE(BossSpawnerListener, m_respawnCheckInterval)

// The fireball rain's sky

void BossFireballRainListener::OnCreate() {
    // The sky is the renderer on this same object, while the other three groups are assigned
    // lists. The materials are fetched once here and reused by every Blend.
    if (const Ptr<Renderer> sky = GetComponent<Renderer>()) m_skyboxMaterial = sky->material();
    m_cloudsMaterial = OwnMaterials(m_cloudsMeshRenderer);
    m_tintMaterial = OwnMaterials(m_tintMeshRenderer);
    m_backgroundMaterial = OwnMaterials(m_backgroundMeshRenderer);
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>(
        {this, &BossFireballRainListener::OnEnterFireballRain});
    Messenger::AddListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>(
        {this, &BossFireballRainListener::OnExitFireballRain});
}

void BossFireballRainListener::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>(
        {this, &BossFireballRainListener::OnEnterFireballRain});
    Messenger::RemoveListener<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>(
        {this, &BossFireballRainListener::OnExitFireballRain});
}

void BossFireballRainListener::OnStart() {
    // Sets the fog to its normal state whatever the scene was saved with, and does so even when
    // there is no config.
    SetActive(m_fireballRainFogArea, false);
    SetActive(m_normalFogArea, true);
}

void BossFireballRainListener::OnEnterFireballRain() {
    // If the rain ends while the previous change is still in its delay, that change never reaches
    // the fog or the colours. Without the stop, both routines would write the same colours in
    // turn.
    m_sequence.Stop();
    m_sequence = StartRoutine(ChangeSky(true));
}

void BossFireballRainListener::OnExitFireballRain() {
    m_sequence.Stop();
    m_sequence = StartRoutine(ChangeSky(false));
}

Routine BossFireballRainListener::ChangeSky(bool toRain) {
    // The local copy keeps the config alive across the waits below.
    const std::shared_ptr<BossFireballRainConfig> config = m_config;
    if (!config) co_return;
    // The order is camera, delay, fog, colours: the frame starts to change at once, and the sky
    // follows after the delay.
    SetFrame(toRain ? config->zoomOutDistance : config->zoomInDistance);
    co_await Seconds(toRain ? config->zoomOutDelay : config->zoomInDelay);
    SetActive(m_normalFogArea, !toRain);
    SetActive(m_fireballRainFogArea, toRain);
    for (float elapsed = 0.f; elapsed < config->transitionSkyColorDuration; elapsed += Time::Delta()) {
        // Time becomes a fraction of the way: with a duration of 2 s, an elapsed 0.5 s gives t =
        // 0.25.
        Blend(elapsed / config->transitionSkyColorDuration, toRain);
        co_await NextFrame();
    }
}

void BossFireballRainListener::Blend(float t, bool toRain) {
    // Dereferenced without a test, because ChangeSky, the one caller here, has already returned
    // when there is no config. A new caller has to check for itself.
    const BossFireballRainConfig& c = *m_config;
    // Always takes the normal colour first and the rain colour second, and turns them round by
    // direction. For a channel that is 0.2 normally and 0.6 in the rain, t = 0.25 gives 0.3 on the
    // way in and 0.5 on the way back.
    const auto mix = [&](Color normal, Color rain) { return toRain ? Mix(normal, rain, t) : Mix(rain, normal, t); };
    if (m_skyboxMaterial) {
        m_skyboxMaterial->SetColor(UP_COLOR, mix(c.normalUpColor, c.fireballRainUpColor));
        m_skyboxMaterial->SetColor(DOWN_COLOR, mix(c.normalDownColor, c.fireballRainDownColor));
        m_skyboxMaterial->SetColor(MOON_COLOR, mix(c.normalMoonColor, c.fireballRainMoonColor));
    }
    for (const std::shared_ptr<Material>& clouds : m_cloudsMaterial)
        clouds->SetColor(BACKGROUND_COLOR, mix(c.normalCloudsColor, c.fireballRainCloudsColor));
    for (const std::shared_ptr<Material>& tint : m_tintMaterial)
        tint->SetColor(TINT, mix(c.normalTwistedFogColor, c.fireballRainTwistedColor));
    for (const std::shared_ptr<Material>& background : m_backgroundMaterial)
        background->SetColor(BACKGROUND_COLOR,
                             mix(c.normalTwistedFogBackgroundColor, c.fireballRainTwisterBackgroundColor));
}

Color BossFireballRainListener::skyUpColor() const {
    return m_skyboxMaterial ? m_skyboxMaterial->GetColor(UP_COLOR) : Color{};
}

// The laser balls' camera

void BossProjectilesListener::OnCreate() {
    Messenger::AddListener<MessengerEvents::BOSS_ENTER_PROJECTILES>(
        {this, &BossProjectilesListener::OnEnterProjectiles});
    Messenger::AddListener<MessengerEvents::BOSS_EXIT_PROJECTILES>({this, &BossProjectilesListener::OnExitProjectiles});
}

void BossProjectilesListener::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BOSS_ENTER_PROJECTILES>(
        {this, &BossProjectilesListener::OnEnterProjectiles});
    Messenger::RemoveListener<MessengerEvents::BOSS_EXIT_PROJECTILES>(
        {this, &BossProjectilesListener::OnExitProjectiles});
}

void BossProjectilesListener::OnEnterProjectiles() {
    m_sequence.Stop();
    // Without a config the frame stays as it is, though a running routine has been stopped.
    if (m_config) m_sequence = StartRoutine(Zoom(m_config->zoomOutDistance, m_config->zoomOutDelay));
}

void BossProjectilesListener::OnExitProjectiles() {
    m_sequence.Stop();
    if (m_config) m_sequence = StartRoutine(Zoom(m_config->zoomInDistance, m_config->zoomInDelay));
}

Routine BossProjectilesListener::Zoom(float distance, float delay) {
    SetFrame(distance);
    co_await Seconds(delay);
}

// The spawners of each phase

void BossSpawnerListener::OnCreate() {
    m_spawner = GetComponent<Spawner>();
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossSpawnerListener::OnBossPhaseEnter});
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossSpawnerListener::OnBossPhaseExit});
    // An interval of zero or less turns the offers off; the spawner then still hears of the
    // phases.
    if (m_respawnCheckInterval > 0.f)
        CallAfter("OfferRespawn", m_respawnCheckInterval, {this, &BossSpawnerListener::OfferRespawn},
                  m_respawnCheckInterval);
}

void BossSpawnerListener::OfferRespawn() {
    const Ptr<Spawner> spawner = m_spawner;
    // The manager's existence is tested before instance() is dereferenced, as the timer can fire
    // when there is none.
    if (!spawner || !SpawnerManager::isInstanceCreated()) return;
    SpawnerManager& manager = *SpawnerManager::instance();
    // A spawner is offered a wave only while the manager is enabled and knows it. The cast to the
    // interface type gives a reference that compares with the entries of the list.
    if (!manager.enabled() ||
        std::ranges::find(manager.spawners(), Ref<ISpawner>(spawner.get())) == manager.spawners().end())
        return;
    // Already bringing out a wave: a second offer would enter it in the list twice.
    if (std::ranges::find(manager.spawning(), Ref<ISpawner>(spawner.get())) != manager.spawning().end()) return;
    if (!spawner->CanRespawn()) return;
    // Entered before Respawn, and this entry is what the test above finds at the next offer for as
    // long as the wave remains listed.
    manager.spawning().emplace_back(spawner.get());
    spawner->Respawn();
}

void BossSpawnerListener::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &BossSpawnerListener::OnBossPhaseEnter});
    Messenger::RemoveListener<MessengerEvents::BOSS_PHASE_EXIT>({this, &BossSpawnerListener::OnBossPhaseExit});
}

void BossSpawnerListener::OnBossPhaseEnter(BossPhaseId phase) {
    // The phase goes over as its enum number in a float, so renumbering the phases changes what
    // the spawner compares against.
    if (const Ptr<Spawner> spawner = m_spawner) spawner->SetBossPhaseEnter(static_cast<float>(phase));
}

void BossSpawnerListener::OnBossPhaseExit(BossPhaseId phase) {
    if (const Ptr<Spawner> spawner = m_spawner) spawner->SetBossPhaseExit(static_cast<float>(phase));
}

}  // namespace game
