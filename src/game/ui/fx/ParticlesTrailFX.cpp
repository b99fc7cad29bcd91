/*
 * Sends pooled icons from one point to another while a timer runs. The static launchers end in
 * Launch, which fixes the end points and calls StartFX; from then on OnFrame runs the timer and
 * calls SpawnParticle as icons fall due. An icon's tween calls Place with its progress, and on
 * landing hands the icon back to its pool. Stopping ends emission alone: once m_activeTweens is
 * empty, a trail with auto-kill goes through KillFX.
 */
#include "game/ui/fx/ParticlesTrailFX.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/UIPoolManager.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace {

constexpr int POOL_SIZE = 10;
constexpr float UNITS_PER_SCREEN_HEIGHT = 10.f;

}  // namespace

DESCRIBE(ParticlesTrailFX, m_template, m_from, m_to, m_autoKill, m_totalDuration, m_rate, m_inRelativeDuration,
         m_outRelativeDuration, m_ease, m_speed, m_rotationSpeed, m_amplitude, m_amplitudeEase, OnStarted, OnStop,
         OnPause, OnResume, OnFinish, OnKill, StartFX, StopFX, PauseFX, ResumeFX, KillFX)

std::string_view ParticlesTrailFX::GetDefaultTemplatePathForCurrency(Currency currency) {
    switch (UIConstants::GetCurrencyIcon(currency)) {
        case UIConstants::IconType::COINS: return COINS;
        case UIConstants::IconType::PC: return PC;
        case UIConstants::IconType::GOLDEN_FRAGMENTS: return GOLDEN_FRAGMENTS;
        default: return {};
    }
}

Ptr<ParticlesTrailFX> ParticlesTrailFX::LoadAndLaunch(std::string_view path, Transform* parent, Vec3 from, Vec3 to) {
    return InstantiateAndLaunch(Resources::LoadTemplate(path), parent, from, to);
}

Ptr<ParticlesTrailFX> ParticlesTrailFX::InstantiateAndLaunch(const SceneObject* source, Transform* parent, Vec3 from,
                                                             Vec3 to) {
    // Checked on the source, before anything is instantiated, so a template without the component
    // leaves no stray copy behind.
    if (!source || !source->GetComponent<ParticlesTrailFX>()) return nullptr;
    const Ptr<ParticlesTrailFX> trail = source->Instantiate()->GetComponent<ParticlesTrailFX>();
    trail->Launch(parent, from, to);
    return trail;
}

Ptr<ParticlesTrailFX> ParticlesTrailFX::CreateAndLaunch(SceneObject* particleTemplate, Transform* parent, Vec3 from,
                                                        Vec3 to, float duration) {
    if (!particleTemplate) return nullptr;
    const Ptr<ParticlesTrailFX> trail =
        RectTransform::Create("ParticlesTrailFX").object().AddComponent<ParticlesTrailFX>();
    // Both must be set before Launch, which emits the first icon itself; the other settings keep
    // their defaults.
    trail->m_template = particleTemplate;
    trail->m_totalDuration = duration;
    trail->Launch(parent, from, to);
    return trail;
}

void ParticlesTrailFX::Launch(Transform* parent, Vec3 from, Vec3 to) {
    m_from = from;
    m_to = to;
    m_autoKill = true;
    // Parent and layer come before StartFX: the first icon copies the trail's layer, and its speed
    // depends on the canvas the trail sits in.
    if (parent) {
        transform().SetParent(parent, Keep::Local);
        SceneObjectExt::SetLayerRecursively(this, parent->object().layer());
    }
    StartFX();
}

void ParticlesTrailFX::StartFX() {
    m_activeTime = 0.f;
    m_active = true;
    m_autoKillPending = false;
    OnStarted.Invoke();
    SpawnParticle();
}

void ParticlesTrailFX::StopFX() {
    m_active = false;
    m_autoKillPending = m_autoKill;
    OnStop.Invoke();
}

void ParticlesTrailFX::PauseFX() {
    m_active = false;
    OnPause.Invoke();
}

void ParticlesTrailFX::ResumeFX() {
    m_active = true;
    m_lastEmissionTime = Time::Now();  // or the whole pause would be made up for at once
    OnResume.Invoke();
}

void ParticlesTrailFX::KillFX() {
    m_active = m_autoKillPending = false;
    // Completing a flight runs its landing step, which moves the icon out of this object, so it
    // has to happen before Destroy.
    for (const Tween& flight : std::exchange(m_activeTweens, {})) flight.Complete();
    OnKill.Invoke();
    object().Destroy();
}

void ParticlesTrailFX::OnFrame() {
    // Finished tweens test as false. They have to go first, as the next check takes an empty list
    // to mean that the last icon has landed.
    std::erase_if(m_activeTweens, [](const Tween& flight) { return !flight; });
    if (m_autoKillPending && m_activeTweens.empty()) return KillFX();
    if (!m_active) return;

    m_activeTime += Time::Delta();
    // Read afresh each frame, so a duration set after launching still counts. Listeners get
    // OnFinish, then OnStop.
    if (m_activeTime >= m_totalDuration) {
        OnFinish.Invoke();
        return StopFX();
    }
    // Counted once, before the loop, because SpawnParticle resets m_lastEmissionTime: at 30 a
    // second, 0.12 s since the last icon gives 3.6, so three are sent together.
    for (int due = Math::FloorToInt((Time::Now() - m_lastEmissionTime) * m_rate); due > 0; --due) SpawnParticle();
}

// A screen's canvas has a size in the world that depends on the window or on its camera.
float ParticlesTrailFX::speedUnit() const {
    const Ptr<Canvas> canvas = Canvas::Of(object());
    if (!canvas || canvas->mode() == CanvasMode::World) return 1.f;
    const RectTransform& screen = canvas->rootCanvas()->rectTransform();
    // A canvas 1080 high at a world scale of 0.01 gives 10.8 / 10 = 1.08, so a speed of 5 covers
    // half its height in a second.
    return screen.size().y * screen.worldScale().y / UNITS_PER_SCREEN_HEIGHT;
}

void ParticlesTrailFX::SpawnParticle() {
    m_lastEmissionTime = Time::Now();
    if (!m_template) return;
    const Shared<PoolHandler> pool = UIPoolManager::CreatePool(*m_template, POOL_SIZE, true, true);
    SceneObject* particle = pool->GetInstance();
    if (!particle) return;
    particle->SetParent(&object(), Keep::Local);
    SceneObjectExt::SetLayerRecursively(particle, object().layer());
    // Place uses the CanvasGroup without a check, so it has to be there before the first call.
    SceneObjectExt::ForceGetComponent<CanvasGroup>(particle);

    const Vec3 offset = m_to - m_from;
    const float seconds = offset.length() / (m_speed.GetRandom() * speedUnit());
    // The offset turned by a quarter in the xy plane: (4, 0, 0) with an amplitude of 0.15 gives
    // (0, -0.6, 0). A negative amplitude bends the path to the other side.
    const Vec3 sway = Vec3(offset.y, -offset.x, offset.z) * m_amplitude.GetRandom();
    const Vec3 spin{m_rotationSpeed.GetRandom(), m_rotationSpeed.GetRandom(), m_rotationSpeed.GetRandom()};
    const Flight flight{m_from, offset, sway, spin * seconds};
    Place(*particle, flight, 0.f);

    const auto land = [pool, particle] {
        pool->ReturnInstance(particle);
        // Now, or it would be destroyed along with the trail.
        if (pool->isValid()) particle->SetParent(pool->pool()->containerObj(), Keep::Local);
    };
    m_activeTweens.push_back(
        Tween::Over(this, seconds, [=, this](float progress) { Place(*particle, flight, progress); })
            .Ease(Ease::Linear)
            .OwnedBy(particle)
            .OnComplete(land));
}

void ParticlesTrailFX::Place(SceneObject& particle, const Flight& flight, float progress) const {
    // Rises to 1 and falls back to 0, so the path bows out and still ends on the target: an eased
    // progress of 0.75 gives 1.5, folded back to 0.5.
    const float outAndBack = Math::PingPong(2.f * Eased(m_amplitudeEase, progress), 1.f);
    const float grown = m_inRelativeDuration > 0.f ? progress / m_inRelativeDuration : 1.f;
    const float left = m_outRelativeDuration > 0.f ? (1.f - progress) / m_outRelativeDuration : 1.f;
    // The nearer end of the flight decides. With the default shares, progress 0.075 gives grown
    // 0.5 and left 3.7; OutQuad turns the 0.5 into 0.75 for scale and alpha.
    const float presence = Eased(Ease::OutQuad, std::min(grown, left));

    Transform& place = particle.transform();
    place.setPosition(flight.from + flight.offset * Eased(m_ease, progress) +
                      flight.sway * Eased(Ease::InOutQuad, outAndBack));
    place.setLocalEuler(flight.spin * progress);
    place.setLocalScale(Vec3::one * presence);
    particle.GetComponent<CanvasGroup>()->setAlpha(presence);
}

}  // namespace game
