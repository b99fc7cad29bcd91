#pragma once

#include <sndfile.h>

namespace engine {

/// A sound file in memory, opened by libsndfile. For .cpp files only.
class SoundFile {
public:
    /// For reading. `bytes` must outlive it.
    explicit SoundFile(std::string_view bytes);
    /// For writing into `bytes`, which are complete once this is destroyed.
    SoundFile(std::string& bytes, const SF_INFO& format);
    SoundFile(const SoundFile&) = delete;
    ~SoundFile();

    /// None if it could not be opened.
    SNDFILE* handle() const { return m_handle; }
    const SF_INFO& info() const { return m_info; }

private:
    void Open(int mode);

    std::string_view m_bytes;
    std::string* m_written = nullptr;
    sf_count_t m_position = 0;
    SF_INFO m_info{};
    SNDFILE* m_handle = nullptr;
};

}  // namespace engine
