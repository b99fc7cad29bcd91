#pragma once

#include "engine/text/TextFormat.h"
#include "engine/text/layout/ShapedText.h"

namespace engine {

/// The pieces that make one line, and its measures.
struct LineSpan {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.f;  // without the blanks at its end
    float ascent = 0.f;
    float descent = 0.f;
    float top = 0.f;  // downwards from the top of the first line

    float bottom() const { return top + ascent + descent; }
};

/// Measures a shaped text at one size and cuts it into lines.
class LineBreaker {
public:
    /// Without a `width`, only "\n" ends a line, and a jump to a share of the width goes nowhere.
    LineBreaker(const ShapedText& text, const TextFormat& format, float size, std::optional<float> width);

    /// At least one, also for an empty text.
    const std::vector<LineSpan>& lines() const { return m_lines; }
    Vec2 extent() const { return m_extent; }
    /// Whether it lies within `room` with every word in one piece.
    bool Fits(Vec2 room) const;

    float size() const { return m_size; }
    float SizeOf(const SpanStyle& style) const;
    /// How far above the baseline the style sets its characters.
    float RiseOf(const SpanStyle& style) const;
    float BoldnessOf(const SpanStyle& style) const;
    /// Where the pen is after `piece`, counted from the line's start.
    float PenAfter(const TextPiece& piece, float pen) const;

    /// Lengths closer than this count as the same, so that a text fits a rectangle of its preferred size.
    static constexpr float SLACK = 0.01f;

private:
    size_t FindLineEnd(size_t begin);
    size_t KeepLastLineCompany(size_t begin, size_t end) const;
    void AddLine(size_t begin, size_t end);

    const ShapedText& m_text;
    const TextFormat& m_format;
    float m_size;
    std::optional<float> m_width;
    std::vector<LineSpan> m_lines;
    Vec2 m_extent;
    bool m_splitsWords = false;
};

}  // namespace engine
