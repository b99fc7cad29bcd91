#pragma once

#include <map>
#include <tuple>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace engine {

struct GlProgram;

/// A rectangle of a render texture, or with none of the window.
struct Surface {
    const RenderTexture* texture = nullptr;
    PixelRect area;
};

/// Turns draws into OpenGL calls. It keeps no copy of the driver's state, since drivers drop repeated settings anyway.
class GlDevice {
public:
    /// None while undrawn. While the window is still opening, this waits for it.
    static GlDevice* Current() {
        if (s_awaitOpening) [[unlikely]]
            s_awaitOpening();
        return s_current;
    }
    /// Whether there is a device, or will be once the window has opened; this does not wait.
    static bool Expected() { return s_current || s_awaitOpening; }
    /// Set by the window while it opens.
    static inline void (*s_awaitOpening)() = nullptr;

    /// Lives as long as the context, which must be current.
    GlDevice();
    GlDevice(const GlDevice&) = delete;
    ~GlDevice();

    /// Tells this context from earlier ones.
    uint32_t serial() const { return m_serial; }
    GraphicsFacts Facts() const;
    /// Whether the driver that gives itself this name draws with the processor rather than a graphics card.
    static bool DrawsInSoftware(std::string_view renderer);
    DrawStatistics& statistics() { return m_statistics; }

    void SetSurface(const Surface& surface);
    void SetView(const DrawView& view);
    void ClearColor(Color color);
    void ClearDepth();
    void ClearDepthAndStencil();
    /// Sets the depth in that rectangle of the surface as near as it goes, so that no draw that tests it shades there.
    void ClearDepthToNearest(const PixelRect& area);
    void Execute(const Draw& draw);
    /// Sends a mesh as its first draw would, and draws nothing.
    void Send(const Mesh& mesh);
    /// In how many steps `WarmUp` has the driver build all the code that drawing this variant to the present surface
    /// takes, each of them some milliseconds of its compiler: the variant as loaded, with pictures of each kind that
    /// its shader names in place of the single texels that it samples, and all again drawn solid when it may be.
    size_t WarmUpSteps(const Material& material, uint32_t variant);
    /// One of those steps, from 0.
    void WarmUp(const Material& material, uint32_t variant, size_t step);

    /// A frame draws to the screen between these. Meanwhile the device keeps a fingerprint of all that it is asked to
    /// do, so that a frame which would draw just what the screen holds need not be drawn again. A rehearsal does
    /// nothing on the device and only takes the fingerprint; it then says whether the screen holds that frame already.
    /// The fingerprint is left off for the window, whose buffers keep no picture from one frame to the next, and
    /// from the first command that differs from the held frame's in a rehearsal or while the screen moves.
    void BeginFrame(const Surface& screen, bool rehearsal = false);
    /// A frame that was not `whole` may differ from one of the same commands.
    bool EndFrame(bool whole = true);
    /// Whether the screen holds a frame that the frame before it drew too, so that a rehearsal may well match.
    bool Steady() const { return m_held && m_steady; }
    /// Since the device opened, frames whose rehearsal found them on the screen already.
    int framesRepeated() const { return m_framesRepeated; }

    /// Stretches if the sizes differ. Leaves no surface set.
    void Copy(const Surface& from, const Surface& to);
    /// Four bytes for each pixel. Leaves no surface set.
    void Read(const Surface& from, std::span<uint8_t> bytes);
    /// Waits until everything is drawn.
    void Finish();
    /// Lets the compiler go, if any shader compiled since it last went, and gives what it held back to the system.
    /// Between compiles it keeps the built-in functions of the shading language made up, some 9 MB, and makes them
    /// again for the next compile, in a few milliseconds.
    void ReleaseCompiler();

private:
    /// The kinds of picture that play puts in place of a single texel that the shader's sampler reads; none when it
    /// leaves the texel.
    static std::span<const PictureKind> PicturesFor(const Shader& shader, PropertyId sampler);
    /// How many warm-ups with pictures in place of the single texels that the draw samples, which play often replaces
    /// with pictures: as many as the kinds of the sampler with the most, and none when it samples no single texel.
    size_t PictureSteps(const Draw& draw, uint32_t variant);
    /// Warms up the draw with pictures of the kind with that number in place of the single texels that it samples.
    void WarmUpWithPictures(const Draw& draw, uint32_t variant, size_t kind);
    void WarmUpAsGiven(const Draw& draw, uint32_t variant);
    /// A picture of a few texels, of the filter and wrap of `texture`, of its pixels or the kind's, and of the kind's
    /// shape, kept for the device's life.
    const std::shared_ptr<Texture>& StandIn(const Texture& texture, PictureKind kind);
    bool Prepare(const Draw& draw, uint32_t variant);
    /// `Execute` without naming a slow draw among the frame's costs.
    void Submit(const Draw& draw);
    /// A draw that takes this long is named among the frame's costs.
    static constexpr double SLOW_DRAW = 0.002;
    /// Only adds them to the fingerprint, without `send`.
    void SetUniforms(const GlProgram& program, const Draw& draw, bool send);
    void SetMask(const DrawMask& mask);
    void Clear(unsigned buffers);
    /// Leaves the driver sampling no picture. A software driver otherwise keeps the pictures of the frame's last draw
    /// bound into the next frame, where a clear of part of the screen, which it draws, counts them as in use by all
    /// that the frame draws: a glyph sent to the text's atlas later in that frame then waits for the frame's drawing so
    /// far, some 10 to 30 ms.
    void LetGoOfPictures();
    std::span<const uint32_t> QuadIndices(size_t quads);
    /// Adds the rest of what makes a draw's pixels to the fingerprint, after its program and uniforms: how it meets
    /// what is drawn, and what it draws.
    void Fingerprint(const Draw& draw);
    /// Whether the frame's fingerprint may still tell: not outside a frame, nor once the frame varies or differs from
    /// the one that the screen holds.
    bool Fingerprinting() const { return m_pass != Pass::None && !m_varies && !m_differs; }
    /// Ends a command's part of the fingerprint, and compares it with the held frame's at the same command.
    void Checkpoint();
    void Mix(uint64_t value) { m_fingerprint = (m_fingerprint ^ value) * 0x100000001b3ull + (m_fingerprint >> 29); }
    void MixBytes(const void* data, size_t size);
    /// Notes a change to pixels: within a frame it goes into the fingerprint, outside one the screen may have been
    /// drawn on.
    bool Drawing();

    static inline GlDevice* s_current = nullptr;

    uint32_t m_serial;
    DrawStatistics m_statistics;
    int m_compiledBeforeRelease = 0;
    PixelRect m_viewport;
    Mat4 m_view;
    Mat4 m_viewProjection;
    std::vector<uint32_t> m_quadIndices;
    std::vector<std::unique_ptr<Mesh>> m_warmUpMeshes;  // of a triangle without area, one of them kept on the device
    std::map<std::tuple<TextureFormat, TextureFilter, TextureWrap, PictureKind>, std::shared_ptr<Texture>> m_standIns;
    /// Samples nothing and draws nothing, for `LetGoOfPictures`.
    uint32_t m_plainProgram = 0;

    enum class Pass { None, Drawing, Rehearsal };
    Pass m_pass = Pass::None;
    Surface m_screen;
    uint64_t m_fingerprint = 0;
    /// Set when the frame reads pixels that an earlier frame may have left otherwise, or draws off the screen: then the
    /// same commands need not draw the same picture.
    bool m_varies = false;
    /// Of the frame that the screen holds just as it was drawn, until anything is drawn or copied outside a frame.
    std::optional<uint64_t> m_held;
    /// The fingerprint after each command of this frame, and of the frame that the screen holds, as far as each was
    /// taken.
    std::vector<uint64_t> m_checkpoints;
    std::vector<uint64_t> m_heldCheckpoints;
    /// Set at the first command whose fingerprint is not the held frame's, where the rest would not be used.
    bool m_differs = false;
    /// Whether the held frame differs from the one that the screen held before it.
    bool m_heldMoves = true;
    bool m_steady = false;
    int m_framesRepeated = 0;
};

}  // namespace engine
