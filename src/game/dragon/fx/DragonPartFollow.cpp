/*
 * Moves chains of bones after the frame's animation so that they trail behind the body like
 * springs. Setup finds the bones by name and records each link's rest direction and length;
 * OnAfterFrame then blends each link from where it was toward that rest direction, scaled by how
 * much the root has grown since Setup. DragonPartFollow moves bone after bone within one pass,
 * while DragonPartFollowExtended works out the whole chain first and writes it afterwards.
 * DragonPartFollowController changes only springSpeed, which the DragonPartFollow chains read on
 * their next update.
 */
#include "game/dragon/fx/DragonPartFollow.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"

namespace game {

DESCRIBE(DragonPartFollow, m_root, m_partsNames, springSpeed, m_upDir, m_disableOnResults, m_useLocalTransforms,
         m_rootLocalReference)
DESCRIBE(DragonPartFollowExtended, m_root, m_searchRoot, m_partsNames, m_partNamesAsignOrder, springSpeed, m_upDir)
DESCRIBE(DragonPartFollowController)

float DragonPartFollow::SpringBlend(float deltaTime, float speed) {
    // Long frames are cut to MAX_STEP and the result is held at 1, so a hitch can't throw a link
    // past its rest direction. At speed 6, a frame of 0.1 s counts as 0.0667 and gives 0.4; at
    // speed 20 the product is 1.33 and becomes 1.
    return std::clamp(std::min(deltaTime, MAX_STEP) * speed, 0.f, 1.f);
}

void DragonPartFollow::OnStart() {
    Setup();
}

void DragonPartFollow::Setup() {
    if (!m_root) m_root = &transform();
    // Recorded before anything can fail, because OnAfterFrame compares it with the list of names.
    // With three names and one missing bone there are two links but the count is 3, so the chain
    // isn't set up again every frame.
    m_setupNames = m_partsNames.size();
    m_numParts = 0;
    m_partInfos.clear();
    m_parts.clear();
    m_startScale = m_root->worldScale().x;
    // OnAfterFrame divides by the starting scale, so a root of zero scale leaves the chain empty,
    // and m_numParts at 0 keeps the update from running.
    if (std::abs(m_startScale) <= std::numeric_limits<float>::min()) return;
    m_parentPos = m_useLocalTransforms && m_rootLocalReference ? m_rootLocalReference->position() : Vec3();
    Transform* previous = m_root.get();
    for (const std::string& name : m_partsNames) {
        const Ptr<Transform> bone = SceneObjectExt::FindTransformRecursive(&m_root->object(), name);
        // A missing bone leaves previous as it is, so the next bone found is linked to the last
        // one found and the length spans the gap.
        if (!bone) continue;
        const Vec3 offset = bone->position() - previous->position();
        PartInfo info;
        info.m_distance = offset.length();
        info.m_direction = bone->rotation().inverse() * (info.m_distance > 0.f ? offset / info.m_distance : Vec3());
        // Stored relative to the reference, so that when the reference moves the remembered point
        // moves with it. Without a reference m_parentPos is zero and this is a world position.
        info.m_previousPos = bone->position() - m_parentPos;
        m_partInfos.push_back(info);
        m_parts.emplace_back(bone.get());
        previous = bone.get();
    }
    m_numParts = static_cast<int>(m_parts.size());
}

void DragonPartFollow::OnAfterFrame() {
    if (m_setupNames != m_partsNames.size()) Setup();
    if (!m_root || m_numParts == 0) return;
    // Link lengths were measured at the starting scale. A root that went from 2 to 3 gives 1.5,
    // and a link of 0.4 is then held at 0.6.
    const float scale = m_root->worldScale().x / m_startScale;
    const float blend = SpringBlend(Time::Delta(), springSpeed);
    if (m_useLocalTransforms && m_rootLocalReference) m_parentPos = m_rootLocalReference->position();
    Transform* target = m_root.get();
    for (size_t i = 0; i < m_parts.size(); ++i) {
        Transform* part = m_parts[i];
        if (!part) continue;
        PartInfo& info = m_partInfos[i];
        const Vec3 toPart = info.m_previousPos + m_parentPos - target->position();
        const Vec3 current = toPart.lengthSquared() > 0.f ? toPart.normalized() : Vec3();
        const Vec3 rest = target->rotation() * info.m_direction;
        const Vec3 direction = current + (rest - current) * blend;
        part->setPosition(target->position() + direction * info.m_distance * scale);
        part->LookAt(target->position(), target->up());
        part->setRotation(part->rotation() * Quat::Euler(m_upDir));
        info.m_previousPos = part->position() - m_parentPos;
        // The next link follows this bone where it has just been put, so the order of m_parts has
        // to run from the root outward.
        target = part;
    }
}

void DragonPartFollowExtended::OnStart() {
    Setup();
}

void DragonPartFollowExtended::Setup() {
    if (!m_root) m_root = &transform();
    m_setupNames = m_partsNames.size();
    m_numParts = 0;
    m_partInfos.clear();
    m_partInfosAssignOrder.assign(m_partNamesAsignOrder.size(), std::nullopt);
    m_startScale = m_root->worldScale().x;
    if (std::abs(m_startScale) <= std::numeric_limits<float>::min()) return;
    Transform* searchRoot = m_searchRoot ? m_searchRoot.get() : m_root.get();
    Transform* previous = m_root.get();
    for (const std::string& name : m_partsNames) {
        const Ptr<Transform> bone = SceneObjectExt::FindTransformRecursive(&searchRoot->object(), name);
        if (!bone) continue;
        const Vec3 offset = bone->position() - previous->position();
        PartInfo info;
        info.m_distance = offset.length();
        info.m_direction = bone->rotation().inverse() * (info.m_distance > 0.f ? offset / info.m_distance : Vec3());
        info.m_previousPos = bone->position();
        info.m_follow = previous;
        info.m_part = bone.get();
        info.m_rotation = bone->rotation();
        const auto order = std::ranges::find(m_partNamesAsignOrder, name);
        // The record isn't in the list yet, so the current size is the index it is about to get.
        // Names a, b, c with the order c, a give the indices 2 and 0; b is still worked out,
        // because c follows it, but is never written back.
        if (order != m_partNamesAsignOrder.end())
            m_partInfosAssignOrder[static_cast<size_t>(order - m_partNamesAsignOrder.begin())] = m_partInfos.size();
        m_partInfos.push_back(info);
        previous = bone.get();
    }
    m_numParts = static_cast<int>(m_partInfos.size());
}

void DragonPartFollowExtended::OnAfterFrame() {
    if (m_setupNames != m_partsNames.size()) Setup();
    if (!m_root || m_numParts == 0) return;
    const float scale = m_root->worldScale().x / m_startScale;
    const float blend = DragonPartFollow::SpringBlend(Time::Delta(), springSpeed);
    const Quat up = Quat::Euler(m_upDir);
    // Nothing moves in this pass: each link follows where the one before it stood in the last frame.
    for (PartInfo& info : m_partInfos) {
        if (!info.m_follow) continue;
        const Vec3 from = info.m_follow->position();
        const Vec3 toPart = info.m_previousPos - from;
        const Vec3 current = toPart.lengthSquared() > 0.f ? toPart.normalized() : Vec3();
        const Vec3 rest = info.m_follow->rotation() * info.m_direction;
        const Vec3 direction = Vec3::Slerp(current, rest, blend);
        info.m_previousPos = from + direction * info.m_distance * scale;
        info.m_rotation = info.m_follow->rotation() * up;
    }
    // Only now do the bones move, in the order of m_partNamesAsignOrder. Writing inside the first
    // pass would let a link follow a bone that had already moved in this frame.
    for (const std::optional<size_t>& index : m_partInfosAssignOrder) {
        if (!index) continue;
        const PartInfo& info = m_partInfos[*index];
        if (!info.m_part) continue;
        info.m_part->setPosition(info.m_previousPos);
        info.m_part->setRotation(info.m_rotation);
    }
}

void DragonPartFollowController::OnStart() {
    for (DragonPartFollow* chain : GetComponentsInChildren<DragonPartFollow>(true)) {
        m_parts.emplace_back(chain);
        // Kept at the same index as the chain in m_parts, because springSpeed itself is changed
        // from then on and the way back needs the starting value.
        m_originalSprings.push_back(chain->springSpeed);
    }
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_playerMotion = player->dragonMotion().get();
}

void DragonPartFollowController::OnFrame() {
    const bool underwater = m_playerMotion && m_playerMotion->insideWater();
    const float blend = std::clamp(Time::Delta() * TRANSFORM_SPEED, 0.f, 1.f);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (!m_parts[i]) continue;
        // The goal comes from the stored speed and not the current one, so it can't halve again
        // each frame. For a spring of 8 the goal is 4; at 60 frames a second the blend is 0.0125,
        // and the first step gives 7.95. With no player motion the goal is the stored speed.
        const float goal = underwater ? m_originalSprings[i] / 2 : m_originalSprings[i];
        m_parts[i]->springSpeed += (goal - m_parts[i]->springSpeed) * blend;
    }
}

}  // namespace game
