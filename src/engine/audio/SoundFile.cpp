/*
 * Lets libsndfile read from and write to memory as if it were a file. Both constructors go through
 * `Open`, which gives the library a set of callbacks and `this`; the callbacks share `m_position`
 * and the view `m_bytes`. The bytes are not copied, so they have to outlive the object, and the
 * object must stay where it is while the handle is open.
 */
#include "engine/audio/SoundFile.h"

namespace engine {

SoundFile::SoundFile(std::string_view bytes) : m_bytes(bytes) {
    Open(SFM_READ);
}

SoundFile::SoundFile(std::string& bytes, const SF_INFO& format) : m_written(&bytes), m_info(format) {
    Open(SFM_WRITE);
}

SoundFile::~SoundFile() {
    // When writing, closing completes the header through the callbacks, so the string is finished
    // only after this.
    if (m_handle) sf_close(m_handle);
}

void SoundFile::Open(int mode) {
    static constexpr auto Self = [](void* self) -> SoundFile& { return *static_cast<SoundFile*>(self); };
    static SF_VIRTUAL_IO s_calls{
        .get_filelen = [](void* self) -> sf_count_t { return std::ssize(Self(self).m_bytes); },
        .seek = [](sf_count_t offset, int from, void* self) -> sf_count_t {
            SoundFile& file = Self(self);
            if (from == SEEK_CUR) offset += file.m_position;
            if (from == SEEK_END) offset += std::ssize(file.m_bytes);
            // A place past the end is allowed: reading there gives 0, and writing fills the gap
            // with zero bytes.
            return file.m_position = std::max<sf_count_t>(offset, 0);
        },
        .read = [](void* to, sf_count_t count, void* self) -> sf_count_t {
            SoundFile& file = Self(self);
            // `copy` throws if it starts past the end. Near the end it gives what is left: at 90
            // of 100 bytes, a request for 20 yields 10.
            if (count <= 0 || file.m_position >= std::ssize(file.m_bytes)) return 0;
            count = static_cast<sf_count_t>(file.m_bytes.copy(static_cast<char*>(to), count, file.m_position));
            file.m_position += count;
            return count;
        },
        .write = [](const void* from, sf_count_t count, void* self) -> sf_count_t {
            SoundFile& file = Self(self);
            std::string& bytes = *file.m_written;
            // Only ever grows, so a header rewritten at the start does not cut off the sound after
            // it.
            bytes.resize(std::max(std::ssize(bytes), file.m_position + count));
            std::memcpy(&bytes[file.m_position], from, count);
            // Growing may have moved the string's storage, so the view is taken anew.
            file.m_bytes = bytes;
            file.m_position += count;
            return count;
        },
        .tell = [](void* self) { return Self(self).m_position; },
    };
    // Opening touches global state of the library.
    static std::mutex s_opening;
    const std::lock_guard lock(s_opening);
    m_handle = sf_open_virtual(&s_calls, mode, &m_info, this);
}

}  // namespace engine
