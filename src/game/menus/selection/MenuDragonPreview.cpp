/*
 * Runs a dragon's menu model: animation triggers, idle variations, the worn breath, blood and
 * extra particles. OnCreate gathers the animator and renderers, and OnStart prepares the
 * countdowns and equips the standard breath if no other was equipped before. From then on OnFrame
 * counts towards the next variation, but only while the last animation asked for through SetAnim
 * is IDLE. The breath changes through OnFireChanged, which turns a fire's sku into a template for
 * EquipFire. StartFlame and EndFlame act on the instance EquipFire made, and m_fireActive carries
 * the lit state over to a replacement.
 */
#include "game/menus/selection/MenuDragonPreview.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/fx/DragonPartFollow.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/fx/animation/StateChoices.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/menus/selection/MenuDragonBirds.h"
#include "game/meta/roster/FireCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(MenuDragonPreview::AltAnimConfig, m_range, m_allowFaceDetails, m_loopsMin, m_loopsMax, m_special, m_timeToNext,
         m_isPreferedAnimation, m_animationLevel)
DESCRIBE(MenuDragonPreview, m_sku, m_offsetModifier, m_baseScaleModifier, m_altAnimConfigs, m_hasFire,
         m_fireBreathStandard, m_bloodParticle, m_extraParticles, m_equip, m_allowAltAnimations,
         m_altAnimationsMaxLevel, SetAnim, StartFlame, EndFlame, StartBlood, EndBlood, PlayExtraParticle,
         StopExtraParticle, DisableMovesOnResults, ForcePreferedAltAnimation)

namespace {

constexpr std::string_view FIRE_ANCHOR = "Fire_Dummy_Menu";
constexpr std::string_view DRAGON_SHADER = "Dragon standard";
const AnimatorName ALT_ANIMATION{ALT_ANIMATION_PARAMETER};
const AnimatorName IDLE_STATE{"Idle"};

// Searches for the name inside the shader's display name, so longer names that contain "Dragon
// standard" match too. A material without a shader does not match.
bool IsDragonShader(const Material& material) {
    if (!material.shader()) return false;
    return material.shader()->displayName().find(DRAGON_SHADER) != std::string::npos;
}

}  // namespace

void MenuDragonPreview::OnCreate() {
    m_animator = GetComponentInChildren<Animator>(true).get();
    m_renderers.clear();
    // SetFresnelColor works on this list, taken once. Renderers that join the model later, such as
    // those of an equipped breath, are not in it.
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) m_renderers.emplace_back(renderer);
    m_altAnimCount = static_cast<int>(m_altAnimConfigs.size());
    // Stays registered until OnDestroy, so a preview whose object is switched off for a while
    // keeps its registration.
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>({this, &MenuDragonPreview::OnFireChanged});
}

void MenuDragonPreview::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>({this, &MenuDragonPreview::OnFireChanged});
}

void MenuDragonPreview::OnStart() {
    for (int i = 0; i < m_altAnimCount; ++i) {
        // With 12 seconds authored and 7 drawn from a range of 5 to 10, the first play is due
        // after 5 seconds of idling.
        AltAnimConfig& config = m_altAnimConfigs[i];
        // The countdown authored on the model is a head start, lowered by a random share of the range.
        config.m_timeToNext -= config.m_range.GetRandom();
        if (!m_animator) continue;
        for (NumLoopsBehaviour* loops : m_animator->FindBehaviours<NumLoopsBehaviour>()) {
            // Ties the controller's loop counter to its configuration: the counter with id 2 gets
            // the loop limits of entry 2 in the list.
            if (loops->optionalId() == i) loops->setLoops(config.m_loopsMin, config.m_loopsMax);
        }
    }
    m_currentAnimIndex = -1;
    m_lastAltAnim = -1;
    if (m_hasFire) {
        // A breath already put on by OnFireChanged wins over the standard one.
        if (!m_currentFireBreath && m_fireBreathStandard) EquipFire(m_fireBreathStandard.get());
        EndFlame();
    }
}

Ptr<DragonEquip> MenuDragonPreview::equip() {
    if (!m_equip) m_equip = GetComponent<DragonEquip>().get();
    return m_equip;
}

// The value doubles as index into ANIM_TRIGGERS: RESULTS is 2 and fires "results". NONE and COUNT
// lie outside the array and fire nothing, yet they are still recorded and so stop the idle
// variations.
void MenuDragonPreview::SetAnim(Anim anim) {
    m_currentAnim = anim;
    const int index = static_cast<int>(anim);
    if (m_animator && index >= 0 && index < static_cast<int>(ANIM_TRIGGERS.size()))
        m_animator->SetTrigger(AnimatorName(ANIM_TRIGGERS[index]));
}

void MenuDragonPreview::OnFrame() {
    if (m_currentAnim == Anim::IDLE) UpdateAltAnimations();
}

// Has two phases. With m_currentAnimIndex at -1 it counts down and starts the first variation that
// is due; otherwise it waits until the parameter is back at -1 and the animator is in Idle again,
// then draws a new wait.
void MenuDragonPreview::UpdateAltAnimations() {
    if (!m_animator) return;
    if (m_currentAnimIndex < 0) {
        if (!m_allowAltAnimations || m_altAnimCount == 0) return;
        for (int i = 0; i < m_altAnimCount; ++i) {
            AltAnimConfig& config = m_altAnimConfigs[i];
            // A variation above the allowed level does not count down either, so it keeps its
            // remaining time until the level is raised.
            if (config.m_animationLevel > m_altAnimationsMaxLevel) continue;
            config.m_timeToNext -= Time::Delta();
            if (config.m_timeToNext > 0.f) continue;
            m_currentAnimIndex = i;
            m_lastAltAnim = i;
            m_animator->SetInt(ALT_ANIMATION, i);
            if (config.m_special != AltAnimSpecialAction::NONE) StartSpecialEvent(config.m_special);
            // Only one variation starts at a time. Entries further down the list miss this frame's
            // countdown, and of two that are due the earlier one plays first.
            return;
        }
        return;
    }
    // The loop counter puts the parameter back to -1 once the variation has played its loops.
    if (m_animator->GetInt(ALT_ANIMATION) != -1 || !m_animator->CurrentState(0).Is(IDLE_STATE)) return;
    // The new wait runs from the return to idle, not from the start of the play. The other
    // countdowns stood still meanwhile and go on from where they were.
    if (m_lastAltAnim >= 0 && m_lastAltAnim < m_altAnimCount) {
        AltAnimConfig& config = m_altAnimConfigs[m_lastAltAnim];
        config.m_timeToNext = config.m_range.GetRandom();
    }
    m_currentAnimIndex = -1;
    m_lastAltAnim = -1;
}

void MenuDragonPreview::ForcePreferedAltAnimation() {
    // While a variation plays, the request is dropped, not queued.
    if (m_currentAnimIndex >= 0) return;
    for (AltAnimConfig& config : m_altAnimConfigs) {
        if (config.m_isPreferedAnimation) config.m_timeToNext = 0.f;
    }
}

void MenuDragonPreview::StartSpecialEvent(AltAnimSpecialAction action) {
    if (action != AltAnimSpecialAction::BIRD) return;
    if (const Ptr<MenuDragonBirdControl> bird = GetComponent<MenuDragonBirdControl>()) bird->PlayBird();
}

void MenuDragonPreview::SetFresnelColor(Color color) {
    for (const Ref<Renderer>& renderer : m_renderers) {
        if (!renderer) continue;
        for (const std::shared_ptr<Material>& material : renderer->materials()) {
            if (material && IsDragonShader(*material)) material->SetColor("_FresnelColor", color);
        }
    }
}

void MenuDragonPreview::OnFireChanged(const std::string& dragonSku, const std::string& fireSku) {
    if (!m_hasFire || dragonSku != m_sku) return;
    const Ptr<UserProfile> profile = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    const Shared<FireCollection> collection = profile ? profile->fireCollection() : nullptr;
    // The profile's collection is asked first; the general definitions serve when there is no
    // profile or the collection lacks the sku.
    Definition fire = collection ? collection->fireDefs().Get(fireSku) : nullptr;
    if (!fire) fire = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::FIRES, fireSku);
    if (!fire) return;
    const std::string path =
        std::string(FireCollection::FIRE_BREATH_PREFABS_PATH) + fire->GetAsString("firePrefab", "");
    if (const Ptr<SceneObject> found = Resources::LoadTemplate(path)) EquipFire(found);
}

void MenuDragonPreview::EquipFire(const Ptr<SceneObject>& fireTemplate) {
    // Wearing the same template again changes nothing, so the running instance is not rebuilt.
    if (!fireTemplate || fireTemplate.get() == m_currentFireBreath.get()) return;
    if (m_fireBreathInstance) m_fireBreathInstance->object().DestroyNow();
    m_fireBreathInstance = nullptr;
    const Ptr<SceneObject> anchor = object().FindDescendant(FIRE_ANCHOR);
    if (!anchor) return;
    const Ptr<SceneObject> fire = fireTemplate->Instantiate(anchor.get(), Keep::Local);
    if (!fire) return;
    const Vec3 own = transform().localScale();
    fire->transform().setLocalPosition(Vec3());
    fire->transform().setLocalEuler({0.f, 0.f, 180.f});
    // Cancels the model's own scale: at 2 the breath gets 0.5. An axis of zero falls back to 1 to
    // avoid a division by zero.
    fire->transform().setLocalScale(
        {own.x != 0.f ? 1.f / own.x : 1.f, own.y != 0.f ? 1.f / own.y : 1.f, own.z != 0.f ? 1.f / own.z : 1.f});
    m_fireBreathInstance = fire->GetComponentInChildren<FireBreathDynamic>(true).get();
    // Content has to be ready before the dragon's definition is looked up below.
    if (!ContentManager::ready()) ContentManager::InitContent();
    if (m_fireBreathInstance) {
        const Definition dragon =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, m_sku);
        const float length = dragon ? dragon->GetAsFloat("furyBaseLength", 1.f) : 1.f;
        // Half the base length goes in as the effect's scale: a furyBaseLength of 6 gives 3, and a
        // dragon without a definition counts as 1, giving 0.5.
        m_fireBreathInstance->setEffectScale(length * 0.5f, own.x);
        // A breath swapped while the flame is on lights up at once.
        if (m_fireActive) m_fireBreathInstance->EnableFlame(true, false);
    }
    m_currentFireBreath = fireTemplate.get();
}

void MenuDragonPreview::StartFlame() {
    if (!m_fireBreathInstance) return;
    m_fireBreathInstance->EnableFlame(true, false);
    m_fireActive = true;
}

void MenuDragonPreview::EndFlame() {
    if (!m_fireBreathInstance) return;
    m_fireBreathInstance->EnableFlame(false, false);
    m_fireActive = false;
}

void MenuDragonPreview::StartBlood() {
    // The blood setting is checked only here. EndBlood stops the particles whatever the setting
    // says, so switching it off midway cannot leave them running.
    if (m_bloodParticle && FeatureSettingsManager::IsBloodEnabled()) m_bloodParticle->Play();
}

void MenuDragonPreview::EndBlood() {
    if (m_bloodParticle) m_bloodParticle->Stop();
}

void MenuDragonPreview::PlayExtraParticle(int index) {
    // An index outside the list, or an empty entry, is ignored.
    if (index >= 0 && index < static_cast<int>(m_extraParticles.size()) && m_extraParticles[index])
        m_extraParticles[index]->Play();
}

void MenuDragonPreview::StopExtraParticle(int index) {
    if (index >= 0 && index < static_cast<int>(m_extraParticles.size()) && m_extraParticles[index])
        m_extraParticles[index]->Stop();
}

void MenuDragonPreview::DisableMovesOnResults() {
    for (DragonPartFollow* follow : GetComponentsInChildren<DragonPartFollow>(true)) {
        // Nothing in this class enables these parts again.
        if (follow->disableOnResults()) follow->setEnabled(false);
    }
}

}  // namespace game
