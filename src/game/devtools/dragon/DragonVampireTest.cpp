/*
 * Plays a dragon's fade on a model and rewinds it on request. OnCreate gives the renderers copies
 * of the skin's materials and keeps those copies in m_fadeMaterials, the one list that the later
 * steps write to. PlayEffect prepares the materials and starts the simulation; OnFrame then counts
 * down the delay, and after it the fade time, whose remaining share goes to SetAlpha. ResetEffect
 * refills both counters.
 */
#include "game/devtools/dragon/DragonVampireTest.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/events/EventSystem.h"
#include "game/devtools/DeveloperScene.h"
#include "game/dragon/corpse/DragonCorpse.h"

namespace game {

DESCRIBE(DragonVampireTest, m_effect, m_bodyMaterial, m_wingsMaterial, m_fadeDelay, m_fadeTime, m_isVampire,
         ResetEffect, PlayEffect, SetAlpha, EnableDeathAnimation, EnablePauseEffect, WingsFlyingSound)

namespace {
constexpr int ANIM_TRIGGER_DEATH = Animator::Hash("DEATH");
constexpr float ROTATION_SPEED = 100.f;  // degrees per second
const Vec3 FACING{0.f, 90.f, 0.f};
/// The renderers of the wings, which take the wings' material.
constexpr std::string_view WINGS_TAG = "DragonWings";
}  // namespace

void DragonVampireTest::OnCreate() {
    if (DeveloperScene::Refused(*this)) return;
    m_anim = GetComponentInChildren<Animator>();
    // Copies, so that the fade leaves the skins of every other dragon alone.
    const std::shared_ptr<Material> body = m_bodyMaterial ? m_bodyMaterial->Copy() : nullptr;
    const std::shared_ptr<Material> wings = m_wingsMaterial ? m_wingsMaterial->Copy() : nullptr;
    for (const std::shared_ptr<Material>& material : {body, wings}) {
        if (material) m_fadeMaterials.push_back(material);
    }
    for (Renderer* renderer : object().GetComponentsInChildren<Renderer>(true)) {
        const std::shared_ptr<Material>& material = renderer->object().tag() == WINGS_TAG ? wings : body;
        // The number of material slots is kept, and each slot takes the same copy.
        if (material) renderer->setSharedMaterials(Renderer::Materials(renderer->sharedMaterials().size(), material));
    }
    // Comes last, since it writes the starting alpha into the copies gathered above.
    ResetEffect(true);
}

void DragonVampireTest::ResetEffect(bool resetOrientation) {
    m_simulation = false;
    SetAlpha(1.f);
    m_delay = m_fadeDelay;
    m_time = m_fadeTime;
    if (m_anim) m_anim->Play("Flying");
    if (m_effect) m_effect->SetActive(false);
    if (resetOrientation) transform().setEuler(FACING);
}

void DragonVampireTest::PlayEffect() {
    // The end of a fade leaves m_simulation set, so a replay rewinds whether the last one finished
    // or not. The model stays turned as the user left it.
    if (m_simulation) ResetEffect(false);
    m_simulation = true;
    SetDeathMaterials();
    if (m_isDeathAnimationEnabled && m_anim) m_anim->SetTrigger(ANIM_TRIGGER_DEATH);
    if (m_effect) m_effect->SetActive(true);
}

void DragonVampireTest::SetDeathMaterials() {
    for (const std::shared_ptr<Material>& material : m_fadeMaterials) {
        if (m_isVampire) {
            material->EnableKeyword("FXLAYER_DISSOLVE");
        } else {
            DragonCorpse::setDeathMode(*material);
        }
    }
}

void DragonVampireTest::SetAlpha(float alpha) {
    for (const std::shared_ptr<Material>& material : m_fadeMaterials) {
        if (m_isVampire) {
            // The dissolve runs against the alpha: 0.25 seen is 0.75 dissolved.
            material->SetFloat("_DissolveAmount", 1.f - alpha);
        } else {
            // The tint is read first so that its colour survives and the alpha alone changes.
            Color tint = material->GetColor("_Tint");
            tint.a = alpha;
            material->SetColor("_Tint", tint);
        }
    }
}

void DragonVampireTest::RotateDragon() {
    transform().Rotate(transform().right(), ROTATION_SPEED * Time::Delta());
}

void DragonVampireTest::OnFrame() {
    if (Input::IsHeld(MouseButton::Left) && !EventSystem::IsPointerOverUi()) RotateDragon();
    if (!m_simulation) return;
    m_delay -= Time::Delta();
    if (m_delay > 0.f) return;
    // With a fade of 1 second and 0.25 left, the alpha is 0.25. A fade time of 0 goes straight to
    // 0 instead of dividing by it.
    SetAlpha(m_fadeTime > 0.f ? m_time / m_fadeTime : 0.f);
    // Lowered after use, so the fade's first frame shows the full alpha; the clamp then holds it
    // at 0.
    m_time = std::max(0.f, m_time - Time::Delta());
}

}  // namespace game
