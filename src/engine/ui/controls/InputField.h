#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class Image;
class Text;
struct Keystroke;

/// What may be typed or pasted. A password is anything, shown as dots and never copied.
enum class InputContent { Standard, Integer, Decimal, Alphanumeric, Password };

/// One line of text that the player edits, with a caret, a selection and the clipboard.
///
/// `label` shows the text. It should fill a parent with a `RectMask`, within which a long text slides.
class InputField : public Selectable, public IDragHandler, public ISubmitHandler, public IBackHandler {
    CLASS(InputField, Selectable)

public:
    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    void SetWithoutNotify(std::string_view text);
    InputContent content() const { return m_content; }
    void setContent(InputContent content);
    /// In characters; 0 for no limit.
    int characterLimit() const { return m_characterLimit; }
    void setCharacterLimit(int limit) { m_characterLimit = limit; }
    Ptr<Text> label() const;
    /// Seen while the text is empty. May be none.
    Ptr<Graphic> placeholder() const { return m_placeholder; }

    bool isFocused() const { return m_focused; }
    /// Starts editing, with all of the text selected.
    void Activate();
    void Deactivate();

    BoundEvent<const std::string&>& onValueChanged() { return m_onValueChanged; }
    /// However the editing ended.
    BoundEvent<const std::string&>& onEndEdit() { return m_onEndEdit; }
    /// When Return ended it.
    BoundEvent<const std::string&>& onSubmit() { return m_onSubmit; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnSubmit() override { Activate(); }
    void OnDeselect() override;
    void OnBack() override { Deactivate(); }
    bool WantsBack() const override { return m_focused; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFrame() override;
    void Obey(const Keystroke& stroke);
    void ObeyShortcut(const Keystroke& stroke);
    void MoveCaret(size_t to, bool extendSelection);
    /// Puts as much of `typed` as is allowed in place of the selection.
    void Replace(std::string_view typed);
    bool Allows(char32_t character, std::u32string_view before, std::u32string_view after) const;
    std::pair<size_t, size_t> selection() const { return std::minmax(m_caret, m_anchor); }

    std::u32string Shown() const;
    /// In the label's space.
    Rect CaretRect(size_t character) const;
    size_t CharacterAt(const PointerEvent& event) const;
    void UpdateLabel();
    void UpdateCaret();
    Image& Marker(Ref<Image>& marker, const char* name);

    Ref<Text> m_label;
    Ref<Graphic> m_placeholder;
    std::string m_text;
    InputContent m_content = InputContent::Standard;
    int m_characterLimit = 0;
    Color m_selectionColor{0.3f, 0.6f, 1.f, 0.35f};
    BoundEvent<const std::string&> m_onValueChanged;
    BoundEvent<const std::string&> m_onEndEdit;
    BoundEvent<const std::string&> m_onSubmit;

    bool m_focused = false;
    int64_t m_focusedOnFrame = 0;
    size_t m_caret = 0;   // in characters
    size_t m_anchor = 0;  // the selection's other end
    double m_caretMovedAt = 0;
    Ref<Image> m_caretMarker;
    Ref<Image> m_selectionMarker;
};

}  // namespace engine
