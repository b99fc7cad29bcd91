/*
 * Works out a text in two cached stages: shaping, from the string, font and tag setting, then
 * placing, from the shaped text, format and area. Setters drop the stages they affect and send
 * notices, and the next question rebuilds them. Fields written directly bypass the setters, so
 * NoticeChanges has to be called after such writes.
 */
#include "engine/text/TextBlock.h"

#include "engine/text/TextSettings.h"

namespace engine {

void TextBlock::setText(std::string_view text) {
    if (m_text == text) return;
    m_text = text;
    m_shaped.reset();
    Invalidate(true);
}

const std::shared_ptr<Font>& TextBlock::font() const {
    return m_font ? m_font : TextSettings::Shared().defaultFont();
}

void TextBlock::setFont(std::shared_ptr<Font> font) {
    if (m_font == font) return;
    m_font = std::move(font);
    m_shaped.reset();
    Invalidate(true);
}

void TextBlock::setRichText(bool rich) {
    // Compared before Reformat stores the new value, and reset before its notices, so that a
    // listener asking for the layout does not get the old shaping.
    if (m_richText != rich) m_shaped.reset();
    Reformat(m_richText, rich);
}

float TextBlock::preferredWidth() const {
    // Comes before the cache is checked, because reshaping clears `m_measuredWidth`.
    const ShapedText& text = shaped();
    const TextFormat now = format();
    if (!m_measuredWidth || m_measuredWidth->first != now)
        m_measuredWidth.emplace(now, TextLayout::Measure(text, now, std::nullopt).x);
    return m_measuredWidth->second;
}

float TextBlock::preferredHeight() const {
    return TextLayout::Measure(shaped(), format(), area().width).y;
}

const TextLayout& TextBlock::layout() const {
    const Rect now = area();
    if (!m_placed || m_placed->area != now) m_placed = {TextLayout(shaped(), format(), now), format(), now};
    return m_placed->layout;
}

std::span<GlyphQuad> TextBlock::EditQuads() {
    layout();
    // Not Invalidate, which would drop the very quads about to be edited. The span points into
    // `m_placed`, so it must not be kept past the next layout.
    OnTextChanged(false);
    return m_placed->layout.quads();
}

void TextBlock::ResetQuads() {
    m_placed.reset();
    OnTextChanged(false);
}

void TextBlock::NoticeChanges() {
    if (m_shaped && (m_shapedSource != m_text || m_shaped->font != font().get())) m_shaped.reset();
    // Also true when nothing has been laid out yet, which guards the use of `m_placed` on the next
    // line.
    const bool resized = !m_shaped || !m_placed || m_placed->format != format();
    if (resized || m_placed->area != area()) Invalidate(resized);
}

void TextBlock::Invalidate(bool resized) {
    m_placed.reset();
    OnTextChanged(resized);
    m_onLayoutChanged.Invoke();
}

TextFormat TextBlock::format() const {
    return {.size = m_fontSize,
            .alignment = m_alignment,
            .wrap = m_wrap,
            .overflow = m_overflow,
            .autoSize = m_autoSize,
            .minSize = m_minFontSize,
            .bold = m_bold,
            .lineSpacing = m_lineSpacing,
            .characterSpacing = m_characterSpacing};
}

const ShapedText& TextBlock::shaped() const {
    if (!m_shaped) {
        m_shaped = font() ? ShapedText::Of(m_text, *font(), m_richText) : ShapedText();
        m_shapedSource = m_text;
        m_measuredWidth.reset();
    }
    return *m_shaped;
}

}  // namespace engine
