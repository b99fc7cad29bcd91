#pragma once

#include "game/devtools/memory/AssetMemoryProfiler.h"

namespace game {

enum class AssetMemoryPrinterFormatType { Tree, CSV, CSVSimplified, XML, XMLSimplified, CSVMegaSimplified };
enum class AssetMemoryPrinterSortType { AsIs, HighToLow, LowToHigh };

/// Writes what an asset memory profiler holds as a report: an indented tree, CSV or XML. Names are written so that
/// any text reads back as itself: CSV fields that need it are quoted, and XML text is escaped.
class AssetMemoryProfilerPrinter {
public:
    using FormatType = AssetMemoryPrinterFormatType;
    using SortType = AssetMemoryPrinterSortType;

    struct SimplifiedInfoStruct {
        int64_t Size = 0;
        EAssetType Type = EAssetType::Other;
    };
    using SimplifiedInfo = OrderedMap<std::string, SimplifiedInfoStruct>;

    explicit AssetMemoryProfilerPrinter(const AssetMemoryProfiler& profiler) : m_profiler(profiler) {}

    std::string Print(FormatType format, SortType sort, bool sortByLabel) const;
    /// Throws `std::runtime_error` when the file cannot be written.
    void Print(const std::filesystem::path& path, FormatType format, SortType sort, bool sortByLabel) const;
    static void Print(const std::filesystem::path& path, const std::vector<AssetMemoryRawData>* data, SortType sort);
    static std::string PrintRawData(const std::vector<AssetMemoryRawData>* data, SortType sort);

    void ProcessInfo(const AssetInformationStruct& node, int depth, std::string& output, FormatType format) const;
    static void ProcessSimplifedInfo(const AssetInformationStruct& node, SimplifiedInfo& list);
    static AssetMemoryProfiler::Entries GetSortedTemplates(SortType sort, const AssetMemoryProfiler::Entries& entries);
    static std::vector<AssetMemoryRawData> GetSortedRawData(SortType sort, const std::vector<AssetMemoryRawData>& data);

    /// "1.5KB" below half a megabyte, "0.5MB" from there on.
    static std::string BytesToString(int64_t bytes);
    static float L2F(int64_t bytes);

private:
    const AssetMemoryProfiler& m_profiler;
};

}  // namespace game
