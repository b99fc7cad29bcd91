#include "engine/render/Texture.h"

#include <pthread.h>
#include <sched.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/FrameStep.h"
#include "engine/base/LiveObjects.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

/// The decoding of a picture's file, by one of the decoder's threads or by the first thread to need its pixels.
struct PictureDecoding {
    enum class Stage { Waiting, Decoding, Done };

    std::string file;
    std::string name;
    Stage stage = Stage::Waiting;
    bool ok = false;
    /// Whether a picture has taken the pixels. A copy of the picture made while it decoded decodes the file again.
    bool taken = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

namespace {

int ClampSide(int side) {
    return std::clamp(side, 1, Texture::MAX_SIDE);
}

/// Gives a picture's pixels, bottom row first, or false after logging why not.
bool DecodePixels(std::string_view file, std::string_view name, int& width, int& height, std::vector<uint8_t>& into) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int length = static_cast<int>(std::min<size_t>(file.size(), std::numeric_limits<int>::max()));
    if (stbi_info_from_memory(bytes, length, &width, &height, nullptr) && std::max(width, height) > Texture::MAX_SIDE) {
        Log::Error("The picture {} is {}x{}; a side may have {} pixels at most", name, width, height,
                   Texture::MAX_SIDE);
        return false;
    }
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes, length, &width, &height, nullptr, STBI_rgb_alpha), stbi_image_free);
    if (!pixels) {
        Log::Error("The picture {} cannot be read: {}", name, stbi_failure_reason() ? stbi_failure_reason() : "");
        return false;
    }

    // Filled row by row, bottom first, and not cleared first, which would cost as much again as the copy.
    const size_t stride = static_cast<size_t>(width) * 4;
    into.clear();
    into.reserve(stride * height);
    for (int row = height - 1; row >= 0; --row) {
        const stbi_uc* first = pixels.get() + row * stride;
        into.insert(into.end(), first, first + stride);
    }
    return true;
}

/// A few threads that decode pictures, as many as leave the main thread a core of its own and no more than four.
/// They only ever decode, so waiting for one cannot hold up anything else; a picture still queued when its pixels are
/// wanted is decoded by the thread that wants them.
class Decoder {
public:
    static Decoder& Get() {
        [[clang::no_destroy]] static Decoder decoder;
        // Threads do not outlive a fork: a child starts its own, and what the parent's were decoding waits for them.
        [[maybe_unused]] static const int forks =
            pthread_atfork([] { Get().m_mutex.lock(); }, [] { Get().m_mutex.unlock(); }, [] { Get().AfterFork(); });
        return decoder;
    }

    void Start(std::shared_ptr<PictureDecoding> decoding) {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(decoding));
        Spawn();
        m_queued.notify_one();
    }

    /// Returns once the decoding is done.
    void Await(const std::shared_ptr<PictureDecoding>& decoding) {
        std::unique_lock lock(m_mutex);
        if (decoding->stage == PictureDecoding::Stage::Waiting) {
            std::erase(m_queue, decoding);
            Run(decoding, lock);
        }
        m_done.wait(lock, [&] { return decoding->stage == PictureDecoding::Stage::Done; });
    }

    /// Takes the pixels that the decoding gave, and whether it gave any.
    bool Take(PictureDecoding& decoding, std::vector<uint8_t>& into) {
        const std::lock_guard lock(m_mutex);
        if (!decoding.ok || std::exchange(decoding.taken, true)) return false;
        into = std::move(decoding.bytes);
        return true;
    }

private:
    /// Starts another thread while there are fewer than wanted. With the lock held.
    void Spawn() {
        if (m_threads >= Wanted()) return;
        ++m_threads;
        std::thread([this] { Work(); }).detach();
    }

    static size_t Wanted() {
        constexpr size_t MOST = 4;
        cpu_set_t cores;
        CPU_ZERO(&cores);
        const size_t count =
            sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : std::thread::hardware_concurrency();
        return std::clamp<size_t>(count, 2, MOST + 1) - 1;
    }

    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_queued.wait(lock, [this] { return !m_queue.empty(); });
            const std::shared_ptr<PictureDecoding> decoding = std::move(m_queue.front());
            m_queue.pop_front();
            Run(decoding, lock);
            // A thread's first allocations make the C library a heap of its own, which keeps what the decoding
            // freed: once there is nothing left to decode, that goes back to the system.
            if (m_queue.empty()) {
                lock.unlock();
                ProcessMemory::ReturnUnused();
                lock.lock();
            }
        }
    }

    /// Decodes with the lock let go meanwhile.
    void Run(const std::shared_ptr<PictureDecoding>& decoding, std::unique_lock<std::mutex>& lock) {
        decoding->stage = PictureDecoding::Stage::Decoding;
        m_running.push_back(decoding);
        lock.unlock();
        std::vector<uint8_t> bytes;
        int width = 0;
        int height = 0;
        const bool ok = DecodePixels(decoding->file, decoding->name, width, height, bytes);
        lock.lock();
        std::erase(m_running, decoding);
        decoding->ok = ok && width == decoding->width && height == decoding->height;
        decoding->bytes = std::move(bytes);
        decoding->stage = PictureDecoding::Stage::Done;
        m_done.notify_all();
    }

    /// In the child of a fork, which has none of the threads: what they were decoding is queued again.
    void AfterFork() {
        m_threads = 0;
        for (const std::shared_ptr<PictureDecoding>& decoding : m_running) {
            decoding->stage = PictureDecoding::Stage::Waiting;
            m_queue.push_front(decoding);
        }
        m_running.clear();
        m_mutex.unlock();
    }

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<PictureDecoding>> m_queue;
    std::vector<std::shared_ptr<PictureDecoding>> m_running;
    size_t m_threads = 0;
};

/// The path may end in ways of sampling, as in "water/foam#Repeat+Mipmapped".
std::shared_ptr<Texture> LoadTexture(const ResourceFile& file) {
    const std::shared_ptr<Texture> texture = Texture::DecodeAside(std::string(file.bytes), file.path);
    if (texture && file.reread) texture->SetReread(file.reread);
    if (!texture || file.part.empty()) return texture;
    for (const auto& word : Strings::Split(file.part, '+')) {
        const std::optional<TextureFilter> filter = ParseEnum<TextureFilter>(word);
        const std::optional<TextureWrap> wrap = ParseEnum<TextureWrap>(word);
        if (!filter && !wrap) return nullptr;
        if (filter) texture->setFilter(*filter);
        if (wrap) texture->setWrap(*wrap);
    }
    return texture;
}

}  // namespace

FRAME_STEP(Phase::Present, Texture::SetAsideWhenDue)

DESCRIBE(Texture, m_filter, m_wrap)
DESCRIBE(RenderTexture, m_size)
RESOURCE_LOADER(".png", Texture, LoadTexture)

PixelRect PixelRect::Bounds(const PixelRect& other) const {
    const int left = std::min(x, other.x);
    const int bottom = std::min(y, other.y);
    return {left, bottom, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - bottom};
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    const int left = std::max(x, other.x);
    const int bottom = std::max(y, other.y);
    return {left, bottom, std::min(x + width, other.x + other.width) - left,
            std::min(y + height, other.y + other.height) - bottom};
}

Texture::Texture(int width, int height, TextureFormat format) : Texture(width, height, OnDeviceOnly{}) {
    m_format = format;
    m_bytes.resize(pixelBytes());
}

Texture::Texture(int width, int height, OnDeviceOnly) : m_width(ClampSide(width)), m_height(ClampSide(height)) {}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Solid(Color::white);
    return white;
}

std::shared_ptr<Texture> Texture::Solid(Color32 color) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->SetPixel(0, 0, color);
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view file, std::string_view name) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    if (!DecodeBytes(file, name, width, height, bytes)) return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(width, height, OnDeviceOnly{}));
    texture->m_bytes = std::move(bytes);
    texture->m_decoded = true;
    texture->m_readIn = Time::FrameCount();
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeAside(std::string file, std::string name) {
    int width = 0;
    int height = 0;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
    const int length = static_cast<int>(std::min<size_t>(file.size(), std::numeric_limits<int>::max()));
    if (!stbi_info_from_memory(bytes, length, &width, &height, nullptr) || std::max(width, height) > MAX_SIDE ||
        std::min(width, height) < 1)
        return Decode(file, name);
    auto texture = std::shared_ptr<Texture>(new Texture(width, height, OnDeviceOnly{}));
    auto decoding = std::make_shared<PictureDecoding>();
    decoding->file = std::move(file);
    decoding->name = std::move(name);
    decoding->width = width;
    decoding->height = height;
    texture->m_decoding = decoding;
    texture->m_decoded = true;
    texture->m_readIn = Time::FrameCount();
    Decoder::Get().Start(std::move(decoding));
    return texture;
}

void Texture::AwaitDecoding() const {
    const std::shared_ptr<PictureDecoding> decoding = std::exchange(m_decoding, nullptr);
    Decoder::Get().Await(decoding);
    if (Decoder::Get().Take(*decoding, m_bytes)) return;
    int width = 0;
    int height = 0;
    if (decoding->ok && DecodePixels(decoding->file, decoding->name, width, height, m_bytes) && width == m_width &&
        height == m_height)
        return;
    m_bytes.assign(pixelBytes(), 0);
}

bool Texture::DecodeBytes(std::string_view file, std::string_view name, int& width, int& height,
                          std::vector<uint8_t>& into) {
    return DecodePixels(file, name, width, height, into);
}

std::string Texture::EncodePng() const {
    std::vector<Color32> topDown;
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x) topDown.push_back(GetPixel(x, y));
    }
    std::string file;
    const auto append = [](void* to, void* bytes, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_png_to_func(append, &file, m_width, m_height, 4, topDown.data(), m_width * 4);
    return file;
}

void Texture::FetchFromDevice() const {
    m_onDeviceOnly = false;
    m_bytes.assign(pixelBytes(), 0);
    if (s_deviceReader) s_deviceReader(*this, m_bytes);
}

void Texture::SetAside() {
    if (!m_reread || m_setAside || !m_decoded) return;
    // What is still being decoded is read again when it is next wanted.
    m_decoding = nullptr;
    std::vector<uint8_t>().swap(m_bytes);
    m_onDeviceOnly = false;
    m_changed.clear();
    m_gpu.Drop();
    m_setAside = true;
}

void Texture::Reread() const {
    // Made in place, since it may be asked for while live objects are visited, when none may be made.
    m_setAside = false;
    const std::optional<std::string> file = m_reread();
    int width = 0;
    int height = 0;
    if (file && DecodeBytes(*file, DebugName(), width, height, m_bytes) && width == m_width && height == m_height)
        return;
    Log::Error("The picture {} could not be read again", DebugName());
    m_bytes.assign(pixelBytes(), 0);
}

void Texture::SetAsideUndrawnAfter(int frames, bool neverDrawnToo) {
    if (s_asideAt > 0) SetAsideUndrawn();
    s_asideSince = Time::FrameCount();
    s_asideAt = s_asideSince + std::max(frames, 0);
    s_asideNeverDrawn = neverDrawnToo;
    if (frames <= 0) SetAsideUndrawn();
}

void Texture::SetAsideWhenDue() {
    if (s_asideAt > 0 && Time::FrameCount() >= s_asideAt) SetAsideUndrawn();
}

void Texture::SetAsideUndrawn() {
    s_asideAt = 0;
    std::vector<Texture*> undrawn;
    LiveObjects::Visit([&](Trackable& object) {
        auto* texture = dynamic_cast<Texture*>(&object);
        if (!texture) return;
        const bool drawnOnlyBefore = texture->m_drawnBefore > 0 && texture->m_drawnBefore <= s_asideSince;
        const bool neverDrawn = s_asideNeverDrawn && texture->m_drawnBefore == 0 && texture->m_readIn < s_asideSince;
        if (drawnOnlyBefore || neverDrawn) undrawn.push_back(texture);
    });
    for (Texture* texture : undrawn) texture->SetAside();
    if (!undrawn.empty()) ProcessMemory::ReturnUnused();
}

Color32 Texture::GetPixel(int x, int y) const {
    Fetch();
    if (m_bytes.empty()) return Color::clear;
    const size_t index = std::clamp(y, 0, m_height - 1) * m_width + std::clamp(x, 0, m_width - 1);
    const uint8_t* pixel = &m_bytes[index * bytesPerPixel()];
    if (m_format == TextureFormat::Alpha) return {255, 255, 255, *pixel};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Color Texture::GetPixelBilinear(float u, float v) const {
    const Vec2 at = Vec2(Math::Clamp01(u), Math::Clamp01(v)) * size() - Vec2(0.5f, 0.5f);
    const int x = Math::FloorToInt(at.x);
    const int y = Math::FloorToInt(at.y);
    const auto row = [&](int rowY) { return Color::Lerp(GetPixel(x, rowY), GetPixel(x + 1, rowY), at.x - x); };
    return Color::Lerp(row(y), row(y + 1), at.y - y);
}

std::vector<Color32> Texture::GetPixels() const {
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) pixels.push_back(GetPixel(x, y));
    }
    return pixels;
}

void Texture::SetPixel(int x, int y, Color32 color) {
    Fetch();
    if (m_bytes.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* pixel = &EditRows(y, 1)[static_cast<size_t>(y * m_width + x) * bytesPerPixel()];
    if (m_format == TextureFormat::Alpha) {
        *pixel = color.a;
    } else {
        std::memcpy(pixel, &color, sizeof color);
    }
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    for (int i = 0; i < std::ssize(pixels); ++i) SetPixel(i % m_width, i / m_width, pixels[i]);
}

void Texture::Resize(int width, int height) {
    width = ClampSide(width);
    height = ClampSide(height);
    Fetch();
    if (!m_bytes.empty()) {
        const size_t pixel = bytesPerPixel();
        std::vector<uint8_t> bytes(pixel * width * height);
        for (int row = 0; row < std::min(height, m_height); ++row)
            std::memcpy(&bytes[pixel * width * row], &m_bytes[pixel * m_width * row], pixel * std::min(width, m_width));
        m_bytes = std::move(bytes);
    }
    m_width = width;
    m_height = height;
    m_gpu.Drop();
}

std::span<uint8_t> Texture::EditRect(const PixelRect& rect) {
    Fetch();
    m_reread = nullptr;
    PixelRect changed = rect.Intersection({0, 0, m_width, m_height});
    if (changed.empty()) return m_bytes;
    // A rectangle that overlaps or touches one already changed joins it, as their bounding box, which may then reach
    // others: so what goes to the device is a few rectangles, each sent whole, and no pixel twice. Past a few, many
    // small sends would cost more than one larger one, and all join.
    const auto touches = [&](const PixelRect& other) {
        return other.x <= changed.x + changed.width && changed.x <= other.x + other.width &&
               other.y <= changed.y + changed.height && changed.y <= other.y + other.height;
    };
    for (auto other = std::ranges::find_if(m_changed, touches); other != m_changed.end();
         other = std::ranges::find_if(m_changed, touches)) {
        changed = changed.Bounds(*other);
        m_changed.erase(other);
    }
    if (m_changed.size() >= MAX_CHANGED_RECTS) {
        for (const PixelRect& other : m_changed) changed = changed.Bounds(other);
        m_changed.clear();
    }
    m_changed.push_back(changed);
    return m_bytes;
}

void RenderTexture::OnAfterLoad() {
    Resize(Math::RoundToInt(m_size.x), Math::RoundToInt(m_size.y));
}

}  // namespace engine
