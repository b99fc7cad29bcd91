/*
 * Throws volleys of pooled stones at the dragon in a cycle kept going by the catapult's animation
 * events. OnLoad fills the m_ammo slots and starts the delay, ExtendedUpdate waits until Aim finds
 * the dragon in sight and starts the toss clip, OnToss shoots and empties the slots, and OnReload
 * closes the cycle. CatapultAmmo is a stone that works out its own flight: AttachTo holds it, Toss
 * starts its arc, and a hit or a time limit sends it back to its pool.
 */
#include "game/world/devices/Catapult.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/decorations/DestructibleDecoration.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/weapons/IProjectile.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(Catapult::ExtraToss, vAngleOffset, hAngleOffset, initialVelocityOffset, initialPositionOffset)
DESCRIBE(Catapult, m_vAngleMin, m_vAngleMax, m_initialVelocity, m_initialPosition, m_extraProjectiles, m_eyeOffset,
         m_eyeRadius, m_damage, m_tossDelay, m_ammoList, m_ammoSpawnTransformName, m_onTossAudio, m_destructibleTrigger)
DESCRIBE(CatapultAmmo, m_damage, m_knockback, m_hitParticle, m_speedFactor, m_rotationSpeedFactor, m_onExplodeAudio)

namespace {

/// Of each stone type, whatever the level's rules say.
constexpr int AMMO_POOL_SIZE = 3;

Ptr<IProjectile> ProjectileOf(SceneObject* stone) {
    return stone ? stone->GetComponent<IProjectile>() : nullptr;
}

}  // namespace

// Gives a unit vector: (0, 0) is (0, 0, 1), a vertical angle of 90 is (0, 1, 0), and a horizontal
// angle of 90 without rise is (1, 0, 0).
Vec3 Catapult::TossDirection(float vAngle, float hAngle) {
    const float v = vAngle * Math::DegToRad;
    const float h = hAngle * Math::DegToRad;
    return {std::cos(v) * std::sin(h), std::sin(v), std::cos(v) * std::cos(h)};
}

void Catapult::OnCreate() {
    SimpleDevice::OnCreate();
    m_ammoPoolHandlers.clear();
    // This comes before the pools are made because PickAmmo's index into the list also selects the
    // pool. If it fails there are no pools, and LoadSlot leaves the slots empty.
    if (NormalizeChances(m_ammoList)) {
        for (const AmmoTemplate& ammo : m_ammoList)
            m_ammoPoolHandlers.push_back(PoolManager::RequestPool(ammo.name, AMMO_POOL_SIZE));
    }
    // The extra slot is for the main stone, so back() is valid even without extras.
    m_ammo.assign(m_extraProjectiles.size() + 1, nullptr);
    const Ptr<SceneObject> point = object().FindDescendant(m_ammoSpawnTransformName);
    m_ammoTransform = point ? &point->transform() : &transform();
    m_hAngle = transform().euler().y;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    m_target = player ? &player->transform() : nullptr;
    m_animator = GetComponentInChildren<Animator>(true);
    m_animEvents = GetComponentInChildren<PreyAnimationEvents>(true);
    if (m_animEvents) {
        m_animEvents->onAttachProjectile.Add({this, &Catapult::OnLoad});
        m_animEvents->onAttackDealDamage.Add({this, &Catapult::OnToss});
        m_animEvents->onAttackEnd.Add({this, &Catapult::OnReload});
    }
    if (m_destructibleTrigger) m_destructibleTrigger->onDestroy().Add({this, &Catapult::OnTriggerDestroyed});
    m_timer = 0.f;
    m_state = State::Reload;
}

int Catapult::PickAmmo() const {
    return PickTemplate(m_ammoList);
}

Vec3 Catapult::Eye() const {
    const Transform& self = transform();
    // The centre lies a whole radius ahead, so without a forward offset the circle starts at the
    // catapult.
    Vec3 eye = self.position() + self.forward() * (m_eyeOffset.x + m_eyeRadius) + self.up() * m_eyeOffset.y +
               self.right() * m_eyeOffset.z;
    eye.z = 0.f;
    return eye;
}

bool Catapult::Aim(Vec3 target) {
    const Vec3 eye = Eye();
    if ((target - eye).lengthSquared() > m_eyeRadius * m_eyeRadius) return false;
    // The angle range is spread over the band from half a radius below the eye to half above. With
    // a radius of 5 and angles 0 to 60, a dragon level with the eye gives a share of 0.5 and 30
    // degrees; 2.5 above gives 60, 2.5 below gives 0, and the clamp holds beyond that.
    const float share = (target.y - eye.y + m_eyeRadius / 2) / m_eyeRadius;
    m_vAngle = std::clamp(m_vAngleMin + share * (m_vAngleMax - m_vAngleMin), m_vAngleMin, m_vAngleMax);
    return true;
}

void Catapult::LoadSlot(size_t slot, int type, Vec3 offset) {
    // A full slot keeps its stone, so loading twice before a throw draws no second one.
    if (m_ammo[slot] || type < 0 || type >= std::ssize(m_ammoPoolHandlers) || !m_ammoPoolHandlers[type]) return;
    const Ptr<SceneObject> stone = m_ammoPoolHandlers[type]->GetInstance(true);
    const Ptr<IProjectile> projectile = ProjectileOf(stone);
    if (!projectile) return;
    projectile->AttachTo(m_ammoTransform, m_ammoTransform->rotation() * offset);
    m_ammo[slot] = stone;
}

void Catapult::OnLoad() {
    // One pick serves the whole volley, so the extra stones match the main one.
    const int type = PickAmmo();
    for (size_t i = 0; i < m_extraProjectiles.size(); ++i)
        LoadSlot(i, type, m_extraProjectiles[i].initialPositionOffset);
    LoadSlot(m_extraProjectiles.size(), type, m_initialPosition);
    m_timer = m_tossDelay;
    SetParameter("reload", false);
    if (m_operatorSpawner) m_operatorSpawner->OperatorDoIdle();
    m_state = State::Loaded;
}

void Catapult::ExtendedUpdate() {
    if (m_state != State::Loaded) return;
    // Stones that were switched off are dropped first, so that OnToss does not shoot them and
    // their slots can be filled again.
    for (Ref<SceneObject>& stone : m_ammo) {
        if (stone && !stone->activeInHierarchy()) stone = nullptr;
    }
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    if (!m_target) {
        // A catapult of a level that loaded before the dragon finds it here.
        const Ptr<DragonPlayer> player = InstanceManager::player();
        m_target = player ? &player->transform() : nullptr;
    }
    if (m_target && Aim(m_target->position())) {
        if (!m_onTossAudio.empty()) AudioController::Play(m_onTossAudio, transform().position());
        SetParameter("toss", true);
        if (m_operatorSpawner) m_operatorSpawner->OperatorDoActionB();
        // Leaving Loaded ends the aiming, so the sound and the clip start once for each load.
        m_state = State::Toss;
    }
    // From here on the aim is tried every frame until the dragon is in sight.
    m_timer = 0.f;
}

// Extras are aimed off the main stone: at 30 degrees and velocity 10, offsets of 5 and -2 give 35
// degrees and 8. Slots are emptied afterwards because LoadSlot skips full ones.
void Catapult::OnToss() {
    for (size_t i = 0; i < m_extraProjectiles.size(); ++i) {
        const ExtraToss& extra = m_extraProjectiles[i];
        if (const Ptr<IProjectile> stone = ProjectileOf(m_ammo[i])) {
            stone->ShootTowards(TossDirection(m_vAngle + extra.vAngleOffset, m_hAngle + extra.hAngleOffset),
                                m_initialVelocity + extra.initialVelocityOffset, m_damage, &transform());
        }
        m_ammo[i] = nullptr;
    }
    if (const Ptr<IProjectile> stone = ProjectileOf(m_ammo.back()))
        stone->ShootTowards(TossDirection(m_vAngle, m_hAngle), m_initialVelocity, m_damage, &transform());
    m_ammo.back() = nullptr;
    SetParameter("toss", false);
}

// Without an operator the state still returns to Reload but the clip is not asked for;
// OnOperatorSpawned sees that state and calls this again.
void Catapult::OnReload() {
    if (m_operatorAvailable) {
        SetParameter("reload", true);
        if (m_operatorSpawner) m_operatorSpawner->OperatorDoActionA();
    }
    m_state = State::Reload;
}

void Catapult::OnTriggerDestroyed() {
    if (m_operatorAvailable && m_operatorSpawner) m_operatorSpawner->OperatorDoScared();
}

void Catapult::OnRespawning() {
    SetAnimationSpeed(1.f);
    // Stones already thrown are not touched, as OnToss has emptied their slots.
    for (Ref<SceneObject>& stone : m_ammo) {
        if (const Ptr<IProjectile> projectile = ProjectileOf(stone)) projectile->Explode(false);
        stone = nullptr;
    }
}

void Catapult::OnRespawn() {
    m_timer = 0.f;
    m_vAngle = (m_vAngleMin + m_vAngleMax) / 2;
    SetAnimationSpeed(1.f);
    SetParameter("toss", false);
    OnReload();
}

void Catapult::OnOperatorDead() {
    // It freezes mid-swing until another operator comes.
    SetAnimationSpeed(0.f);
}

void Catapult::OnOperatorSpawned() {
    SetAnimationSpeed(1.f);
    if (m_state == State::Reload) OnReload();
}

// Freezing the animator also holds back the events that drive the cycle. Respawning or a new
// operator sets the speed back to 1.
void Catapult::OnAreaExit() {
    SimpleDevice::OnAreaExit();
    SetAnimationSpeed(0.f);
}

void Catapult::SetAnimationSpeed(float speed) const {
    if (m_animator) m_animator->setSpeed(speed);
}

void Catapult::SetParameter(std::string_view name, bool value) const {
    if (m_animator) m_animator->SetBool(AnimatorName(name), value);
}

void CatapultAmmo::OnStart() {
    m_scale = transform().localScale();
    m_poolHandler = PoolManager::GetHandler(object().name());
    if (!m_hitParticle.empty()) m_hitParticleHandler = ParticleManager::CreatePool(std::string_view(m_hitParticle));
}

void CatapultAmmo::AttachTo(Transform* parent, Vec3 localPosition) {
    // Toss hands the stone back to this parent, so it is read before the move to the arm.
    m_oldParent = transform().parent();
    transform().SetParent(parent, Keep::Local);
    if (parent) transform().setRotation(Quat::LookRotation(parent->forward(), parent->up()));
    transform().setLocalPosition(localPosition);
    // It grows back to its size over the next frames.
    transform().setLocalScale(Vec3::zero);
    m_hasBeenTossed = false;
}

void CatapultAmmo::Toss(float vo, float vAngle, float hAngle) {
    m_vo = vo;
    m_vAngle = vAngle;
    m_hAngle = hAngle;
    m_elapsedTime = 0.f;
    const Ptr<Transform> parent = transform().parent();
    // The spin axis is read while the stone still hangs from the arm; after SetParent it would
    // come from the old parent.
    m_rotAxis = parent ? parent->right() : Vec3::right;
    transform().SetParent(m_oldParent);
    m_po = transform().position();
    m_hasBeenTossed = true;
}

void CatapultAmmo::OnFrame() {
    // A frame of 0.05 seconds covers a fifth of the remaining growth. The cap keeps frames over a
    // quarter of a second from overshooting the full size.
    const float blend = std::min(1.f, Time::SmoothDelta() * 4.f);
    transform().setLocalScale(Vec3::Lerp(transform().localScale(), m_scale, blend));
    if (!m_hasBeenTossed) return;
    // This is arc time, not seconds: with a speed factor of 1, a speed of 8 runs it at real time
    // and 16 at double. MAX_FLIGHT is measured in it, so at 16 an unspent stone lasts 15 seconds.
    m_elapsedTime += m_speedFactor * Time::Delta() * m_vo * 0.125f;
    const float t = m_elapsedTime;
    const float v = m_vAngle * Math::DegToRad;
    const float h = m_hAngle * Math::DegToRad;
    const Vec3 arc{m_vo * std::cos(v) * std::sin(h) * t, m_vo * std::sin(v) * t - GRAVITY * t * t / 2,
                   m_vo * std::cos(v) * std::cos(h) * t};
    transform().setPosition(m_po + arc);
    transform().setRotation(Quat::AngleAxis(m_elapsedTime * 240.f * m_rotationSpeedFactor, m_rotAxis));
    if (m_elapsedTime > MAX_FLIGHT) PutAway();
}

void CatapultAmmo::OnTriggerEnter(Collider& other) {
    // Touches on the arm do not count, nor does a second contact after a hit, since PutAway clears
    // the flag.
    if (!m_hasBeenTossed) return;
    if (Strike::IsDragon(other)) {
        Explode(true);
    } else if (Strike::IsGround(other)) {
        Explode(false);
    }
}

void CatapultAmmo::Explode(bool hitDragon) {
    if (m_hitParticleHandler) m_hitParticleHandler->Spawn(nullptr, transform().position());
    if (hitDragon) {
        Strike::Push(transform().position(), m_knockback);
        Strike::Hit(m_damage, DamageType::NORMAL, &transform());
    }
    if (!m_onExplodeAudio.empty()) AudioController::Play(m_onExplodeAudio, transform().position());
    // This goes last because the steps above still use the stone's position.
    PutAway();
}

void CatapultAmmo::PutAway() {
    m_hasBeenTossed = false;
    object().SetActive(false);
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

}  // namespace game
