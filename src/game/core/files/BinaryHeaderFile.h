#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Routine.h"

namespace game::FileUtils {

/// A package of two files: a header that lists names with offsets and sizes, and the data that those point into.
class BinaryHeaderFile : public Trackable {
public:
    /// `folder` is a path or an address.
    BinaryHeaderFile(std::string_view folder, std::string_view headerName, std::string_view dataName);

    /// Reads both files. Fails, with nothing listed, when one is missing or the header is cut short.
    Routine PrepareFiles() { return Prepare(this); }
    /// None for an unknown name, and for an entry that does not lie within the data.
    std::optional<std::string> GetBinaryFile(std::string_view name) const;
    std::vector<std::string> GetFileNames() const { return m_kFileHeaders.keys(); }
    void CloseDataFile() { m_data.reset(); }

private:
    struct BinaryHeaderFileInfo {
        uint64_t m_iSeekPosition = 0;
        uint64_t m_iFileSize = 0;
    };

    static Routine Prepare(Ref<BinaryHeaderFile> self);
    void ReadHeader(std::string_view bytes);

    std::string m_strFilePathHeader;
    std::string m_strFilePathData;
    OrderedMap<std::string, BinaryHeaderFileInfo> m_kFileHeaders;
    std::optional<std::string> m_data;
};

}  // namespace game::FileUtils
