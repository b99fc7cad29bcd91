/*
 * Edits a line of text from keystrokes and pointer events. The text is stored as UTF-8, while the
 * caret and the selection's other end count characters, so edits convert to UTF-32 and back. While
 * focused, OnFrame hands each keystroke to Obey, which moves the caret or calls Replace; that
 * filters the input and passes the result to setText, which updates the label and raises the
 * event. UpdateCaret then places the markers and slides the label. Editing ends in Deactivate,
 * whatever the cause.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"

namespace engine {
namespace {

constexpr float CARET_WIDTH = 4.f;
constexpr double BLINK_SECONDS = 1.0;
constexpr char32_t PASSWORD_DOT = U'•';

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsLatinLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Skips spaces first and then the word: in "one two " it goes from 8 to 4.
size_t WordStart(std::u32string_view text, size_t from) {
    while (from > 0 && text[from - 1] == U' ') --from;
    while (from > 0 && text[from - 1] != U' ') --from;
    return from;
}

// In "one two" it goes from 3 to 7: neither search finding anything gives npos, which is cut to
// the text's length.
size_t WordEnd(std::u32string_view text, size_t from) {
    return std::min(text.find(U' ', text.find_first_not_of(U' ', from)), text.size());
}

}  // namespace

DESCRIBE(InputField, m_label, m_placeholder, m_text, m_content, m_characterLimit, m_selectionColor, m_onValueChanged,
         m_onEndEdit, m_onSubmit, setText, Activate)

void InputField::setText(std::string_view text) {
    const std::string before = m_text;
    SetWithoutNotify(text);
    // The event gets a copy, so its argument stays the same if a handler sets the text again.
    if (m_text != before) m_onValueChanged.Invoke(std::string(m_text));
}

void InputField::SetWithoutNotify(std::string_view text) {
    // The limit counts characters, not bytes, and is the only rule applied here; Allows checks
    // just what is typed or pasted.
    std::u32string characters = Strings::ToUtf32(text);
    if (m_characterLimit > 0 && std::cmp_greater(characters.size(), m_characterLimit))
        characters.resize(m_characterLimit);
    m_text = Strings::FromUtf32(characters);
    m_caret = std::min(m_caret, characters.size());
    m_anchor = std::min(m_anchor, characters.size());
    UpdateLabel();
}

void InputField::setContent(InputContent content) {
    m_content = content;
    UpdateLabel();
}

Ptr<Text> InputField::label() const {
    return m_label;
}

void InputField::Activate() {
    if (m_focused || !IsInteractable() || !m_label) return;
    Select();
    m_focused = true;
    m_focusedOnFrame = Time::FrameCount();
    // Turned on after Select, so that another field which ends its editing on losing the selection
    // can't turn it off again.
    Input::SetTyping(true);
    MoveCaret(0, false);
    MoveCaret(Shown().size(), true);
}

void InputField::Deactivate() {
    // Lets onEndEdit be raised once per edit, though Return, a deselection and a disabling may
    // each lead here.
    if (!std::exchange(m_focused, false)) return;
    Input::SetTyping(false);
    MoveCaret(0, false);
    // OnFrame no longer gets this far once the focus is gone, so the markers are hidden here.
    if (m_label) UpdateCaret();
    m_onEndEdit.Invoke(std::string(m_text));
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    Deactivate();
    Selectable::OnDisable();
}

void InputField::OnDeselect() {
    Deactivate();
    Selectable::OnDeselect();
}

void InputField::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    Activate();
    if (!m_focused) return;
    if (event.clickCount > 1) {
        MoveCaret(0, false);
        MoveCaret(Shown().size(), true);
    } else {
        // With Shift held the other end stays put, so the selection grows or shrinks to the click.
        MoveCaret(CharacterAt(event), Input::IsHeld(Key::LeftShift) || Input::IsHeld(Key::RightShift));
    }
}

void InputField::OnDrag(PointerEvent& event) {
    if (m_focused) MoveCaret(CharacterAt(event), true);
}

void InputField::OnFrame() {
    if (!m_focused) return;
    if (!IsInteractable()) return Deactivate();
    // The key that started the editing is not part of it.
    if (Time::FrameCount() != m_focusedOnFrame) {
        for (const Keystroke& stroke : Input::keystrokes()) {
            // Tab or Return may end the editing partway through the frame's strokes; the rest are
            // then dropped.
            if (m_focused) Obey(stroke);
        }
    }
    UpdateCaret();
}

void InputField::Obey(const Keystroke& stroke) {
    if (!stroke.text.empty()) return Replace(stroke.text);
    const std::u32string shown = Shown();
    const auto [from, to] = selection();
    // Stays at 0 there, where subtracting one would wrap round.
    const size_t back = stroke.control ? WordStart(shown, m_caret) : m_caret - (m_caret > 0);
    const size_t ahead = stroke.control ? WordEnd(shown, m_caret) : std::min(m_caret + 1, shown.size());
    // With 2 to 5 selected, Left goes to 2 and Right to 5, wherever the caret is.
    const bool collapses = from != to && !stroke.shift;
    switch (stroke.key) {
        case Key::Left: return MoveCaret(collapses ? from : back, stroke.shift);
        case Key::Right: return MoveCaret(collapses ? to : ahead, stroke.shift);
        case Key::Home: return MoveCaret(0, stroke.shift);
        case Key::End: return MoveCaret(shown.size(), stroke.shift);
        case Key::Backspace:
        case Key::Delete:
            // Without a selection, the character or word to delete is selected first. At the very
            // start Backspace selects nothing, so the text stays as it is.
            if (from == to) MoveCaret(stroke.key == Key::Backspace ? back : ahead, true);
            return Replace("");
        case Key::Tab: return Deactivate();
        case Key::Return: Deactivate(); return m_onSubmit.Invoke(std::string(m_text));
        default: return ObeyShortcut(stroke);
    }
}

void InputField::ObeyShortcut(const Keystroke& stroke) {
    if ((stroke.control && stroke.key == Key::V) || (stroke.shift && stroke.key == Key::Insert)) {
        return Replace(Input::clipboard());
    }
    if (!stroke.control) return;
    const auto [from, to] = selection();
    if (stroke.key == Key::A) {
        MoveCaret(0, false);
        MoveCaret(Shown().size(), true);
    } else if ((stroke.key == Key::C || stroke.key == Key::X) && from != to && m_content != InputContent::Password) {
        // Passwords are excluded above, so what is shown here is the real text.
        Input::setClipboard(Strings::FromUtf32(Shown().substr(from, to - from)));
        if (stroke.key == Key::X) Replace("");
    }
}

void InputField::MoveCaret(size_t to, bool extendSelection) {
    m_caret = to;
    if (!extendSelection) m_anchor = to;
    // Restarts the blink, so the caret is lit right after a move.
    m_caretMovedAt = Time::UnscaledNow();
}

// With "23" selected in the integer "12345", typing "a9" drops the letter and gives "1945", with
// the caret at 2.
void InputField::Replace(std::string_view typed) {
    const std::u32string whole = Strings::ToUtf32(m_text);
    const auto [from, to] = selection();
    std::u32string before = whole.substr(0, from);
    const std::u32string after = whole.substr(to);
    for (char32_t character : Strings::ToUtf32(typed)) {
        if (Allows(character, before, after)) before += character;
    }
    // Moved before the text is set, so that a handler which shortens the text still gets the caret
    // clamped to it.
    MoveCaret(before.size(), false);
    setText(Strings::FromUtf32(before + after));
}

bool InputField::Allows(char32_t character, std::u32string_view before, std::u32string_view after) const {
    if (character < U' ' || character == 0x7F) return false;
    // The selection is in neither part, so replacing it frees its room under the limit.
    if (m_characterLimit > 0 && std::cmp_greater_equal(before.size() + after.size(), m_characterLimit)) return false;
    if (m_content == InputContent::Alphanumeric) return IsDigit(character) || IsLatinLetter(character);
    if (m_content != InputContent::Integer && m_content != InputContent::Decimal) return true;

    // Nothing may go in front of a minus sign, not even another one.
    if (after.starts_with(U'-')) return false;
    if (character == U'-') return before.empty();
    if (character != U'.') return IsDigit(character);
    return m_content == InputContent::Decimal && before.find(U'.') == before.npos && after.find(U'.') == after.npos;
}

std::u32string InputField::Shown() const {
    std::u32string characters = Strings::ToUtf32(m_text);
    // One dot per character keeps the caret's indices valid for the real text.
    if (m_content == InputContent::Password) std::ranges::fill(characters, PASSWORD_DOT);
    return characters;
}

Rect InputField::CaretRect(size_t character) const {
    // The label counts in bytes: a dot takes three, so character 2 of a password is at byte 6.
    return m_label->CaretRect(Strings::FromUtf32(Shown().substr(0, character)).size());
}

size_t InputField::CharacterAt(const PointerEvent& event) const {
    const std::optional<Vec2> point = m_label->rectTransform().ScreenToLocal(event.position, event.pressHit.camera);
    // A pointer that misses the label's plane leaves the caret where it is.
    if (!point) return m_caret;
    const size_t bytes = m_label->CaretAt(*point);
    return std::min(Strings::ToUtf32(std::string_view(m_label->text()).substr(0, bytes)).size(), Shown().size());
}

void InputField::UpdateLabel() {
    if (m_placeholder) m_placeholder->setEnabled(m_text.empty());
    if (!m_label) return;
    m_label->setRichText(false);
    m_label->setWrap(false);
    m_label->setText(Strings::FromUtf32(Shown()));
}

void InputField::UpdateCaret() {
    const Rect caret = CaretRect(m_caret);
    const Rect anchor = CaretRect(m_anchor);
    const auto show = [&](Image& marker, bool shown, const Rect& where, Color color) {
        marker.setColor(color);
        // Hides a marker through its tint, leaving the object active and its color untouched.
        marker.setTint(Color::white.WithAlpha(m_focused && shown ? 1.f : 0.f));
        marker.rectTransform().SetSize(where.size());
        marker.transform().setLocalPosition(Vec3(where.center()));
    };
    // Lit for the first half of each second since the last move: at 0.3 but not at 0.7.
    const bool lit = std::fmod(Time::UnscaledNow() - m_caretMovedAt, BLINK_SECONDS) < BLINK_SECONDS / 2;
    show(Marker(m_caretMarker, "Caret"), lit, {caret.x, caret.y, CARET_WIDTH, caret.height}, m_label->color());
    show(Marker(m_selectionMarker, "Selection"), m_caret != m_anchor,
         {std::min(caret.x, anchor.x), caret.y, std::abs(caret.x - anchor.x), caret.height}, m_selectionColor);

    // Slide the label no further than it takes to show the caret.
    RectTransform& label = m_label->rectTransform();
    // For a label from -100 to 100, the caret may go up to 96. With the text's end at 146, the
    // furthest slide is -50, which is where a caret at the end puts it; moving the caret to -100
    // brings it back to 0.
    const float right = label.rect().xMax() - CARET_WIDTH;
    const float furthest = std::min(0.f, right - CaretRect(Shown().size()).x);
    // The larger of the two pulls the label back after a deletion, so no needless gap is left at
    // the right.
    const float slide =
        Math::Clamp(std::max(label.anchoredPosition().x, furthest), label.rect().x - caret.x, right - caret.x);
    label.setAnchoredPosition({m_focused ? slide : 0.f, label.anchoredPosition().y});
}

Image& InputField::Marker(Ref<Image>& marker, const char* name) {
    if (marker) return *marker;
    // A copy of a field that has been edited has its markers already.
    SceneObject* existing = m_label->object().Find(name);
    SceneObject& object = existing ? *existing : RectTransform::Create(name, &m_label->object()).object();
    marker = existing ? object.GetComponent<Image>() : object.AddComponent<Image>();
    // The markers lie over the text and must not take the pointer's hits.
    marker->setRaycastTarget(false);
    return *marker;
}

}  // namespace engine
