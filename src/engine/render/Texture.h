#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/reflect/Asset.h"
#include "engine/render/GpuCopy.h"

namespace engine {

/// `Alpha` has one byte a pixel, and reads as white with that alpha.
enum class TextureFormat { Rgba, Alpha };
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

/// A rectangle of whole pixels, from the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect Intersection(const PixelRect& other) const;
    /// The smallest rectangle that holds both.
    PixelRect Bounds(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

struct PictureDecoding;

/// A picture. Rows run from the bottom up, and alpha is straight. Changes reach the device when it is next drawn.
class Texture : public Asset {
    CLASS(Texture, Asset)

public:
    static constexpr int MAX_SIDE = 8192;

    Texture() : Texture(1, 1) {}
    /// All pixels start as zero.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba);

    static const std::shared_ptr<Texture>& White();
    static std::shared_ptr<Texture> Solid(Color32 color);
    /// Reads a PNG or JPEG file's bytes. Bad bytes give none, and an error that has `name` in it.
    static std::shared_ptr<Texture> Decode(std::string_view file, std::string_view name);
    /// The same, but the pixels are decoded on a thread of the decoder's while the caller goes on, and whatever reads
    /// them first waits for them: so the pictures that a scene names decode side by side as it is built. A file whose
    /// size cannot be read gives none at once; one that fails later reads as clear pixels, with the same error.
    static std::shared_ptr<Texture> DecodeAside(std::string file, std::string name);
    std::string EncodePng() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    Vec2 size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    TextureFormat format() const { return m_format; }
    int bytesPerPixel() const { return m_format == TextureFormat::Rgba ? 4 : 1; }
    TextureFilter filter() const { return m_filter; }
    void setFilter(TextureFilter filter) { m_filter = filter; }
    TextureWrap wrap() const { return m_wrap; }
    void setWrap(TextureWrap wrap) { m_wrap = wrap; }

    /// Coordinates are clamped to the picture.
    Color32 GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color32> GetPixels() const;
    /// A pixel outside the picture is ignored.
    void SetPixel(int x, int y, Color32 color);
    void SetPixels(std::span<const Color32> pixels);
    /// Keeps the pixels that the old and new size share.
    void Resize(int width, int height);

    /// A picture set aside holds no pixels, here or on the device, until it is read again.
    size_t byteSize() const override { return m_setAside ? 0 : pixelBytes(); }
    std::span<const uint8_t> bytes() const {
        Fetch();
        return m_bytes;
    }
    /// The bytes of the whole picture, of which the caller will change only the given rows.
    std::span<uint8_t> EditRows(int first, int count) { return EditRect({0, first, m_width, count}); }
    std::span<uint8_t> EditBytes() { return EditRows(0, m_height); }
    /// The same, of which the caller will change only the pixels in the rectangle: only those go to the device.
    std::span<uint8_t> EditRect(const PixelRect& rect);
    /// What the device has yet to be sent of the picture: a few rectangles apart, none of which touches another.
    std::span<const PixelRect> changedRects() const { return m_changed; }

    /// For a picture read from a file, which `reread` gives again. Changing its pixels lets go of it.
    void SetReread(std::function<std::optional<std::string>()> reread) { m_reread = std::move(reread); }
    /// Lets go of the pixels of a picture that its file can give again, here and on the device, until something draws
    /// or reads it, which reads the file again. For pictures that nothing shows for now, such as the menu's in a run.
    void SetAside();
    bool setAside() const { return m_setAside; }
    /// In `frames` frames, sets aside each picture read from a file that was drawn before this call but not since, and
    /// with `neverDrawnToo` each one read before this call that nothing has drawn at all. A set-aside that is still due
    /// when asked again happens first.
    static void SetAsideUndrawnAfter(int frames, bool neverDrawnToo = false);
    /// Does so once that frame has come. The engine calls it at the end of each frame.
    static void SetAsideWhenDue();

protected:
    struct OnDeviceOnly {};
    Texture(int width, int height, OnDeviceOnly);

private:
    friend class GlTexture;

    /// Reads the pixels of a texture back from the device into `bytes`, which has room for them.
    using DeviceReader = void (*)(const Texture& texture, std::span<uint8_t> bytes);

    size_t pixelBytes() const { return static_cast<size_t>(m_width) * m_height * bytesPerPixel(); }
    /// Brings back pixels that only the device holds, or that are still being decoded, before anything reads or
    /// changes them.
    void Fetch() const {
        if (m_decoding) AwaitDecoding();
        if (m_setAside) Reread();
        if (m_onDeviceOnly) FetchFromDevice();
    }
    void FetchFromDevice() const;
    void AwaitDecoding() const;
    void Reread() const;
    /// Gives a picture's pixels, as `Decode` reads them, or false after logging why not.
    static bool DecodeBytes(std::string_view file, std::string_view name, int& width, int& height,
                            std::vector<uint8_t>& into);
    static void SetAsideUndrawn();

    /// Set while a device that can read pixels back is open.
    static inline DeviceReader s_deviceReader = nullptr;

    int m_width;
    int m_height;
    TextureFormat m_format = TextureFormat::Rgba;
    TextureFilter m_filter = TextureFilter::Linear;
    TextureWrap m_wrap = TextureWrap::Clamp;
    mutable std::vector<uint8_t> m_bytes;
    /// The decoding under way, when the pixels are not in `m_bytes` yet.
    mutable std::shared_ptr<PictureDecoding> m_decoding;
    /// A picture read from a file is seldom read again once the device has it, so the device alone keeps it then.
    bool m_decoded = false;
    mutable bool m_onDeviceOnly = false;
    mutable bool m_setAside = false;
    std::function<std::optional<std::string>()> m_reread;
    /// One more than the number of the frame in which it was last drawn: zero if it never was.
    mutable int64_t m_drawnBefore = 0;
    /// The frame in which its file was read.
    int64_t m_readIn = 0;
    /// The frame from which pictures not drawn since are set aside, and the one at which they are.
    static inline int64_t s_asideSince = 0;
    static inline int64_t s_asideAt = 0;
    static inline bool s_asideNeverDrawn = false;

    /// How many rectangles apart the pixels that the device has not seen yet may be.
    static constexpr size_t MAX_CHANGED_RECTS = 8;
    /// Those pixels.
    mutable std::vector<PixelRect> m_changed;
    GpuCopy m_gpu;
};

/// A picture with a depth buffer, which cameras draw into. Its pixels are on the device: see `Graphics::ReadPixels`.
class RenderTexture : public Texture {
    CLASS(RenderTexture, Texture)

public:
    RenderTexture() : RenderTexture(1, 1) {}
    RenderTexture(int width, int height) : Texture(width, height, OnDeviceOnly{}), m_size(size()) {}

private:
    void OnAfterLoad() override;

    Vec2 m_size;  // as data gives it
};

}  // namespace engine
