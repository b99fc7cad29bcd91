/*
 * Builds a puppet object with an animator from controller text, and gives clips and behaviours
 * methods to call on it, among them ones that destroy, strip or relist the animator while it may
 * be calling.
 */
#include "engine/animation/AnimationFixture.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Puppet, aim, amount, count, tint, turn, label, awake, Note, Hide, Unanimate, Forget, Blink)

void Puppet::Note(const std::string& what) {
    m_notes += m_notes.empty() ? what : " " + what;
}

void Puppet::Unanimate() {
    GetComponent<Animator>()->DestroyNow();
}

void Puppet::Forget() {
    GetComponent<Animator>()->setController(nullptr);
}

void Puppet::Blink() {
    Note("blink");
    GetComponent<Animator>()->setEnabled(false);
    GetComponent<Animator>()->setEnabled(true);
}

void Puppet::OnAfterFrame() {
    if (afterFrame) afterFrame();
}

// `m_puppet` moves on to the newest object, so `X` and `NotesAfter` speak of that one; earlier
// objects stay in the scene and go on animating.
Animator& AnimationFixture::Animate(const std::string& controller) {
    SceneObject& object = *MakeTemplate(
                               "{'children': {'arm': {'children': {'hand': {}}}, 'leg': {}},"
                               " 'components': {'Puppet': {}, 'Animator': {'controller': " +
                               controller + "}}}")
                               .Instantiate();
    m_puppet = object.GetComponent<Puppet>();
    return *object.GetComponent<Animator>();
}

std::string AnimationFixture::NotesAfter(int frames) {
    RunFrames(frames);
    return m_puppet->TakeNotes();
}

}  // namespace engine
