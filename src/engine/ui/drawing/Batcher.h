#pragma once

#include "engine/render/DrawList.h"

namespace engine {

/// Gathers the pieces of a canvas, given in drawing order, into batches. A piece joins an earlier batch of its kind as
/// long as nothing that is drawn in between overlaps it.
class Batcher {
public:
    /// What pieces must share to be drawn together.
    struct Kind {
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        StencilMode stencil = StencilMode::Off;
        uint8_t reference = 0;
        /// Above -1, the batch has no triangles and stands for something that the caller draws in its place.
        int placeholder = -1;

        bool operator==(const Kind&) const = default;
    };

    struct Batch {
        Kind kind;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;

    private:
        friend class Batcher;
        bool Overlaps(const Rect& rect) const;
        /// Whether any piece of the other overlaps one of this.
        bool Overlaps(const Batch& other) const;
        void Note(const Rect& bounds);
        /// Adds the other's triangles and pieces after its own.
        void Append(const Batch& other);

        std::vector<Rect> m_pieces;
        std::vector<Rect> m_runs;  // each around so many pieces in a row
    };

    /// Triangles, and how they get onto the canvas.
    struct Piece {
        std::span<const Vertex> vertices;
        std::span<const uint32_t> indices;
        Mat4 toCanvas;
        Color tint = Color::white;
        Rect bounds;  // on the canvas
        std::optional<Rect> clip;
    };

    void Clear();
    void Add(const Kind& kind, const Piece& piece);
    /// Joins batches of a kind wherever one can take the other's place in the order: past batches that overlap none of
    /// its pieces, which is the same picture. Once every piece is added.
    void Join();
    std::span<const Batch> batches() const { return std::span(m_batches).first(m_used); }

private:
    Batch& BatchFor(const Kind& kind, const Rect& bounds);

    std::vector<Batch> m_batches;  // those beyond `m_used` are kept for their memory
    size_t m_used = 0;
};

}  // namespace engine
