#pragma once

#include "engine/base/Event.h"
#include "engine/text/layout/TextLayout.h"

namespace engine {

/// What canvas text and 3D text have in common: a string, its format, and their layout, which is worked out when it is
/// asked for. Points and rectangles are in the object's own space.
class TextBlock {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    /// The default font if it was given none.
    const std::shared_ptr<Font>& font() const;
    void setFont(std::shared_ptr<Font> font);
    /// Whether tags are obeyed or shown.
    bool richText() const { return m_richText; }
    void setRichText(bool rich);

    /// With auto-size, the largest that it may get; `layout().size()` is what it got.
    float fontSize() const { return m_fontSize; }
    void setFontSize(float size) { Reformat(m_fontSize, size); }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool automatic) { Reformat(m_autoSize, automatic); }
    void setMinFontSize(float size) { Reformat(m_minFontSize, size); }
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment) { Reformat(m_alignment, alignment); }
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap) { Reformat(m_wrap, wrap); }
    void setOverflow(TextOverflow overflow) { Reformat(m_overflow, overflow); }
    void setBold(bool bold) { Reformat(m_bold, bold); }

    /// The width with no line wrapped, and the height at the present width. Both are at the full font size.
    float preferredWidth() const;
    float preferredHeight() const;
    const TextLayout& layout() const;
    /// The glyphs, for an effect to move or recolour. What it does lasts until the next layout.
    std::span<GlyphQuad> EditQuads();
    /// Lays the text out anew, which undoes `EditQuads`.
    void ResetQuads();
    /// Fires when the text, its format or its rectangle has changed.
    Event<>& onLayoutChanged() { return m_onLayoutChanged; }

    // A caret is a byte offset into `text`. See `TextLayout`.
    Rect CaretRect(size_t caret) const { return layout().CaretRect(caret); }
    size_t CaretAt(Vec2 point) const { return layout().CaretAt(point); }
    std::vector<Rect> SelectionRects(size_t from, size_t to) const { return layout().SelectionRects(from, to); }
    std::optional<std::string> LinkAt(Vec2 point) const { return layout().LinkAt(point); }

protected:
    ~TextBlock() = default;

    /// What the text is set into.
    virtual Rect area() const = 0;
    /// What is to be drawn has changed; with `resized`, so may the preferred size.
    virtual void OnTextChanged(bool resized) = 0;
    /// Takes note of fields that were written by name, and of a new area.
    void NoticeChanges();

    std::string m_text;
    std::shared_ptr<Font> m_font;
    float m_fontSize = 48.f;
    bool m_autoSize = false;
    float m_minFontSize = 16.f;
    TextAlignment m_alignment = TextAlignment::Center;
    bool m_wrap = true;
    TextOverflow m_overflow = TextOverflow::Overflow;
    bool m_bold = false;
    bool m_richText = true;
    float m_lineSpacing = 0.f;
    float m_characterSpacing = 0.f;

private:
    /// A layout with what it was made from.
    struct Placed {
        TextLayout layout;
        TextFormat format;
        Rect area;
    };

    template <class T>
    void Reformat(T& field, T value) {
        if (std::exchange(field, value) != value) Invalidate(true);
    }
    void Invalidate(bool resized);
    TextFormat format() const;
    const ShapedText& shaped() const;

    mutable std::optional<ShapedText> m_shaped;
    mutable std::string m_shapedSource;
    mutable std::optional<Placed> m_placed;
    /// The preferred width of `m_shaped` in the format that it was measured in, as the layout asks for it every frame.
    mutable std::optional<std::pair<TextFormat, float>> m_measuredWidth;
    Event<> m_onLayoutChanged;
};

}  // namespace engine
