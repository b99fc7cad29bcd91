/*
 * Blends the look of the sky and the rain from the ambient nodes nearest to a followed object. A
 * routine waits for the level, settles what to follow, collects the nodes and applies the first
 * blend without easing. After that each frame chooses nodes again if the object has moved far
 * enough, eases the current values towards the targets and writes them to the lighting, the sky
 * material, the sun and the rain. The rain emitter and the ambience sound areas run on their own
 * callbacks.
 */
#include "game/fx/ambience/AmbientManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/view/Lighting.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/fx/audio/MusicController.h"
#include "game/fx/camera/GameCamera.h"

namespace game {
namespace {

constexpr std::string_view PLAYER_TAG = "Player";
constexpr float EASE_RATE = 0.9f;  // of the way to the targets, a second
// Local to the manager's object. RainController rewrites x on each of its frames, so only y and z
// last.
const Vec3 RAIN_POSITION{0.f, 8.f, 22.f};
const Vec3 EMBERS_POSITION{0.f, 0.f, 50.f};

// Adds without clamping or normalising: the caller starts from an empty colour and passes weights
// that sum to 1.
Color Blend(Color sum, Color value, float weight) {
    return {sum.r + value.r * weight, sum.g + value.g * weight, sum.b + value.b * weight, sum.a + value.a * weight};
}

}  // namespace

DESCRIBE(AmbientNode, m_ambientColor, m_ambientIntensity, m_sunSize, m_skyColor, m_horizonColor, m_horizonHeight,
         m_groundColor, m_flaresIntensity, m_rainIntensity)
DESCRIBE(AmbientManager, m_updateDistance)
DESCRIBE(RainController, m_rainLocalMove)
DESCRIBE(AmbientSoundArea, m_ambientSound)

void AmbientManager::OnCreate() {
    // A copy, so that the shared material keeps its values for the next level.
    if (const std::shared_ptr<Material> shared = Resources::Load<Material>(SKYBOX)) {
        m_skybox = shared->Copy();
        Lighting::Current().sky = m_skybox;
    }
}

Routine AmbientManager::StartWhenLoaded() {
    co_await Until([] {
        const Ptr<GameSceneControllerBase> controller = InstanceManager::gameSceneControllerBase();
        return !controller || controller->IsLevelLoaded();
    });
    // A transform given through setFollowTransform before this point wins over the player.
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && !m_followTransform)
        m_followTransform = &player->transform();
    // The last resort is the manager's own transform, so m_followTransform is set from here on;
    // RefreshCloserNodes reads it without a check.
    if (!m_followTransform) {
        const Ptr<GameCamera> camera = InstanceManager::gameCamera();
        const Ptr<SceneObject> target = camera ? camera->targetObject() : nullptr;
        m_followTransform = target ? &target->transform() : &transform();
    }
    CollectNodes();
    // Registered before the early return, so that a start with too few nodes still hears of later
    // areas and collects theirs.
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    if (m_ambientNodes.size() < NODES_TO_TAKE_INTO_ACCOUNT) co_return;

    if (const Ptr<SceneObject> sun = Scenes::FindObject(SUN)) m_sunLight = sun->GetComponent<Light>();
    if (const Ptr<SceneObject> rain = Resources::LoadTemplate(RAIN)) {
        const Ptr<SceneObject> made = rain->Instantiate(&object());
        made->transform().setLocalPosition(RAIN_POSITION);
        m_rainController = made->GetComponent<RainController>();
    }
    if (const Ptr<SceneObject> embers = Resources::LoadTemplate(EMBERS))
        embers->Instantiate(&object())->transform().setLocalPosition(EMBERS_POSITION);

    // The weights must exist before the targets are summed. The targets are then copied straight
    // into the current values; otherwise the level would open on the member defaults and fade from
    // white.
    RefreshCloserNodes();
    RefreshTargetValues();
    m_ambientColor = m_targetAmbientColor;
    m_ambientIntensity = m_targetAmbientIntensity;
    m_sunSize = m_targetSunSize;
    m_skyColor = m_targetSkyColor;
    m_horizonColor = m_targetHorizonColor;
    m_horizonHeigth = m_targetHorizonHeight;
    m_groundColor = m_targetGroundColor;
    m_lightAngles = m_targetLightAngles;
    m_flaresIntensity = m_targetFlaresIntensity;
    m_rainIntensity = m_targetRainIntensity;
    ApplyCurrentValues();
}

// The stored position is set so far away that the distance measured in OnFrame passes any ordinary
// m_updateDistance, even if the followed object stands still.
void AmbientManager::CollectNodes() {
    m_ambientNodes.clear();
    for (AmbientNode* node : Scenes::FindComponents<AmbientNode>()) m_ambientNodes.emplace_back(node);
    // The first frame chooses again.
    m_lastFollowPosition = Vec3::one * std::numeric_limits<float>::max();
}

// Only the list changes here. The next OnFrame picks new targets, so the look eases into the new
// area instead of jumping; with fewer than two nodes OnFrame returns early and the last values
// stay.
void AmbientManager::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    CollectNodes();
}

void AmbientManager::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void AmbientManager::RefreshCloserNodes() {
    for (AmbientNodeResults& result : m_resultNodes) result.Reset();
    const Vec3 followed = m_followTransform->position();
    for (AmbientNode* node : m_ambientNodes) {
        if (!node) continue;  // of an area that has gone
        const float d = (followed - node->transform().position()).lengthSquared();
        node->m_isUsed = false;
        AmbientNodeResults* slot = nullptr;
        // The first two nodes fill the empty slots, whose distance is the float maximum. After
        // that the farther slot is the one to challenge, and a nearer node replaces it: squared
        // distances 9, 4, 1 in that order end as 1 and 4.
        if (!m_resultNodes[0].m_node)
            slot = &m_resultNodes[0];
        else if (!m_resultNodes[1].m_node)
            slot = &m_resultNodes[1];
        else if (m_resultNodes[0].m_distance >= m_resultNodes[1].m_distance && m_resultNodes[0].m_distance > 0.f)
            slot = &m_resultNodes[0];
        else if (m_resultNodes[1].m_distance > 0.f)
            slot = &m_resultNodes[1];
        if (slot && slot->m_distance > d) {
            slot->m_node = node;
            slot->m_distance = d;
        }
    }
    float sum = 0.f;
    for (const AmbientNodeResults& result : m_resultNodes) {
        if (result.m_node) {
            result.m_node->m_isUsed = true;
            sum += result.m_distance;
        }
    }
    float weights = 0.f;
    for (AmbientNodeResults& result : m_resultNodes) {
        if (!result.m_node) continue;
        // With two nodes each one gets the other's distance as its weight, so the nearer counts
        // more. Squared distances 1 and 4 give 4 and 1, then 0.8 and 0.2 after the division;
        // standing on a node gives it the whole weight.
        result.m_weight = sum - result.m_distance;
        weights += result.m_weight;
    }
    for (AmbientNodeResults& result : m_resultNodes) {
        // Both at the followed point: share alike.
        if (result.m_node) result.m_weight = weights > 0.f ? result.m_weight / weights : 0.5f;
    }
}

void AmbientManager::RefreshTargetValues() {
    const Color empty = Color::clear;
    m_targetAmbientColor = m_targetSkyColor = m_targetHorizonColor = m_targetGroundColor = empty;
    m_targetAmbientIntensity = m_targetSunSize = m_targetHorizonHeight = m_targetFlaresIntensity = 0.f;
    m_targetRainIntensity = 0.f;
    m_targetLightAngles = Vec3::zero;
    for (const AmbientNodeResults& result : m_resultNodes) {
        if (!result.m_node) continue;
        const AmbientNode& node = *result.m_node;
        const float w = result.m_weight;
        m_targetAmbientColor = Blend(m_targetAmbientColor, node.m_ambientColor, w);
        m_targetAmbientIntensity += node.m_ambientIntensity * w;
        m_targetSkyColor = Blend(m_targetSkyColor, node.m_skyColor, w);
        m_targetHorizonColor = Blend(m_targetHorizonColor, node.m_horizonColor, w);
        m_targetHorizonHeight += node.m_horizonHeight * w;
        m_targetGroundColor = Blend(m_targetGroundColor, node.m_groundColor, w);
        // Blended as a float, so 0 and 20 drops at weights 0.75 and 0.25 give 5.
        m_targetRainIntensity += static_cast<float>(node.m_rainIntensity) * w;
        m_targetSunSize += node.m_sunSize * w;
    }
}

// Sets targets only, so the current values still ease there in OnFrame. The next
// RefreshTargetValues overwrites them all.
void AmbientManager::SetTarget(const AmbientNode& node) {
    m_targetAmbientColor = node.m_ambientColor;
    m_targetAmbientIntensity = node.m_ambientIntensity;
    m_targetSunSize = node.m_sunSize;
    m_targetSkyColor = node.m_skyColor;
    m_targetHorizonColor = node.m_horizonColor;
    m_targetHorizonHeight = node.m_horizonHeight;
    m_targetGroundColor = node.m_groundColor;
    m_targetLightAngles = node.transform().euler();
    m_targetFlaresIntensity = node.m_flaresIntensity;
    m_targetRainIntensity = static_cast<float>(node.m_rainIntensity);
}

void AmbientManager::OnFrame() {
    if (!blending()) return;
    const Vec3 followed = m_followTransform->position();
    // Measured from the place of the last choice, not from the last frame, so slow movement adds
    // up: at the default distance of 2, four steps of 0.5 in one direction trigger it.
    if ((followed - m_lastFollowPosition).length() >= m_updateDistance) {
        RefreshCloserNodes();
        RefreshTargetValues();
        m_lastFollowPosition = followed;
    }
    // A share of the remaining gap, so the change slows as it nears the target. At 60 frames a
    // second t is 0.015, which leaves about 40% of the gap after one second.
    const float t = EASE_RATE * Time::Delta();
    m_ambientColor = Color::Lerp(m_ambientColor, m_targetAmbientColor, t);
    m_ambientIntensity = Math::Lerp(m_ambientIntensity, m_targetAmbientIntensity, t);
    m_sunSize = Math::Lerp(m_sunSize, m_targetSunSize, t);
    m_skyColor = Color::Lerp(m_skyColor, m_targetSkyColor, t);
    m_horizonColor = Color::Lerp(m_horizonColor, m_targetHorizonColor, t);
    m_horizonHeigth = Math::Lerp(m_horizonHeigth, m_targetHorizonHeight, t);
    m_groundColor = Color::Lerp(m_groundColor, m_targetGroundColor, t);
    m_lightAngles = Vec3::Lerp(m_lightAngles, m_targetLightAngles, t);
    m_flaresIntensity = Math::Lerp(m_flaresIntensity, m_targetFlaresIntensity, t);
    m_rainIntensity = Math::Lerp(m_rainIntensity, m_targetRainIntensity, t);
    ApplyCurrentValues();
}

void AmbientManager::ApplyCurrentValues() {
    // The engine's ambient light is one colour, which the intensity scales.
    const Color ambient = m_ambientColor * m_ambientIntensity;
    Lighting::Current().ambient = {ambient.r, ambient.g, ambient.b, 1.f};
    if (m_skybox) {
        m_skybox->SetFloat("_SunSize", m_sunSize);
        m_skybox->SetColor("_SkyColor", m_skyColor);
        m_skybox->SetColor("_HorizonColor", m_horizonColor);
        m_skybox->SetFloat("_HorizonHeight", m_horizonHeigth);
        m_skybox->SetColor("_GroundColor", m_groundColor);
        // Assigned on every call, so a sky set by other code lasts only until the next one.
        Lighting::Current().sky = m_skybox;
    }
    if (m_sunLight) {
        // The rotation is set before forward is read, so the sun drawn in the sky agrees with this
        // frame's light.
        m_sunLight->transform().setEuler(m_lightAngles);
        if (m_skybox) m_skybox->SetVector("_SunPos", Vec4(-m_sunLight->transform().forward(), 0.f));
    }
    if (m_rainController) m_rainController->SetIntensity(m_rainIntensity);
}

void RainController::SetIntensity(float intensity) {
    if (!m_rainParticle) return;
    // A blend of 0.6 turns emission off, and exactly 1 turns it on. The rate keeps its fraction,
    // while m_lastIntensity drops it: 4.7 is stored as 4.
    m_rainParticle->emission = intensity >= 1.f;
    m_rainParticle->rate = intensity;
    m_lastIntensity = static_cast<int>(intensity);
}

// SetIntensity returns before storing anything while there is no emitter, so the first start
// applies 0 and the rain stays off until the manager's next call.
void RainController::OnStart() {
    m_rainParticle = GetComponent<ParticleEmitter>();
    SetIntensity(static_cast<float>(m_lastIntensity));
}

void RainController::OnFrame() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr;
    const float velocityX = motion ? motion->velocity().x : 0.f;
    Vec3 local = transform().localPosition();
    // Only the sign of the speed counts: at the default 2 the emitter sits at 2, -2 or, at rest or
    // without a player, 0.
    local.x = velocityX > 0.f ? m_rainLocalMove : velocityX < 0.f ? -m_rainLocalMove : 0.f;
    transform().setLocalPosition(local);
}

void AmbientSoundArea::OnTriggerEnter(Collider& other) {
    // The flag keeps a second enter from starting the sound again before an exit.
    if (other.object().tag() != PLAYER_TAG || m_playerInside) return;
    m_playerInside = true;
    if (const Ptr<MusicController> music = InstanceManager::musicController())
        music->Ambience_Play(m_ambientSound, &object());
}

void AmbientSoundArea::OnTriggerExit(Collider& other) {
    // An exit counts only after a counted enter, and it passes the same sound and object that
    // started the ambience.
    if (other.object().tag() != PLAYER_TAG || !m_playerInside) return;
    m_playerInside = false;
    if (const Ptr<MusicController> music = InstanceManager::musicController())
        music->Ambience_Stop(m_ambientSound, &object());
}

}  // namespace game
