/*
 * Turns the entries of an asset memory profiler into text, which is either returned or written to
 * a file. Print sorts the root entries and hands each to ProcessInfo, which recurses through the
 * children for the full formats and, for the simplified ones, works on a list flattened by path in
 * ProcessSimplifedInfo. Lists of raw names and byte counts take a separate static route through
 * PrintRawData. The printer keeps only a reference to the profiler, so the profiler must outlive
 * it, and each call reports the state it finds then.
 */
#include "game/devtools/memory/AssetMemoryProfilerPrinter.h"

#include "engine/base/Files.h"
#include "game/devtools/memory/MemorySample.h"

namespace game {
namespace {

// The size at which BytesToString changes from KB to MB, 512 * 1024 bytes.
constexpr int64_t HALF_MEGABYTE = 524288;

/// At most two decimals, with no trailing zeros or point.
std::string Short(float value) {
    // Two fixed decimals put a point into the text of any finite value, so stripping zeros stops
    // there at the latest and cannot eat into the whole part: 100 goes from "100.00" to "100." to
    // "100", and 1.5 from "1.50" to "1.5".
    std::string text = fmt::format("{:.2f}", value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    // A tiny negative value such as -0.001 is formatted as "-0.00" and stripped to "-0".
    return text == "-0" ? "0" : text;
}

// Returns the field as it is unless it holds a comma, a quote or a line break. Otherwise it is
// wrapped in quotes and each inner quote is doubled, so a,"b" becomes "a,""b""".
std::string Csv(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// Reads from the source and appends to a new string, so the ampersands that begin the replacements
// are not themselves escaped again.
std::string Xml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// Turns a failed status into an exception, which is how both file-writing overloads of Print
// report failure.
void Write(const std::filesystem::path& path, std::string_view text) {
    if (const engine::FileStatus status = engine::Files::Write(path, text); !status) {
        throw std::runtime_error(status.message);
    }
}

// Sorts a copy, so the caller's list keeps its order. The sort is stable in both directions: items
// with equal keys stay in their incoming order. AsIs matches neither branch and returns the copy
// untouched. The key is computed again during the comparisons, so an expensive key is paid for
// many times.
template <class T, class Key>
std::vector<T> Sorted(AssetMemoryPrinterSortType sort, const std::vector<T>& items, Key key) {
    std::vector<T> sorted = items;
    if (sort == AssetMemoryPrinterSortType::HighToLow)
        std::ranges::stable_sort(sorted, std::greater{}, key);
    else if (sort == AssetMemoryPrinterSortType::LowToHigh)
        std::ranges::stable_sort(sorted, std::less{}, key);
    return sorted;
}

}  // namespace

// Divides as double and narrows only the result, so a large count is not rounded before the
// division. 1572864 bytes give 1.5.
float AssetMemoryProfilerPrinter::L2F(int64_t bytes) {
    return static_cast<float>(static_cast<double>(bytes) / 1048576.0);
}

// Keeps up to seven significant digits: 1536 gives "1.5KB", 524287 still gives "511.999KB", and
// 524288 gives "0.5MB".
std::string AssetMemoryProfilerPrinter::BytesToString(int64_t bytes) {
    if (bytes < HALF_MEGABYTE) return fmt::format("{:.7g}KB", static_cast<float>(bytes) / 1024.f);
    return fmt::format("{:.7g}MB", static_cast<float>(bytes) / 1048576.f);
}

// Orders entries by the total of their whole tree. No set of counted paths is passed on from one
// entry to the next, so an asset used by two entries weighs in both.
AssetMemoryProfiler::Entries AssetMemoryProfilerPrinter::GetSortedTemplates(
    SortType sort, const AssetMemoryProfiler::Entries& entries) {
    return Sorted(sort, entries, [](const auto& entry) { return entry->Info->GetSize(); });
}

std::vector<AssetMemoryRawData> AssetMemoryProfilerPrinter::GetSortedRawData(
    SortType sort, const std::vector<AssetMemoryRawData>& data) {
    return Sorted(sort, data, &AssetMemoryRawData::Bytes);
}

// Goes depth first, each node before its children. The first node met with a path wins and later
// ones with that path are dropped. A node without a path is not listed, but its children are still
// visited. The starting node is listed too when it has a path, so callers that want only what lies
// beneath it must skip that path.
void AssetMemoryProfilerPrinter::ProcessSimplifedInfo(const AssetInformationStruct& node, SimplifiedInfo& list) {
    if (!node.Path.empty() && !list.contains(node.Path)) list[node.Path] = {node.GetSize(), node.Type};
    for (const auto& child : node.Children) ProcessSimplifedInfo(*child, list);
}

// Grouping by label affects only the two XML formats; the others ignore the flag and list the
// entries in one run.
std::string AssetMemoryProfilerPrinter::Print(FormatType format, SortType sort, bool sortByLabel) const {
    const AssetMemoryProfiler::Entries* gos = m_profiler.gos();
    // Without an entry list the result is an empty string, with no Items element or CSV heading. A
    // list that exists but is empty still gets them.
    if (!gos) return {};
    const bool xml = format == FormatType::XML || format == FormatType::XMLSimplified;
    std::string output;
    if (xml) output += "<Items>\n";
    if (format == FormatType::CSVMegaSimplified) output += "Name,Path,TextureSize,MeshSize,AnimationSize,TotalSize\n";
    if (xml && sortByLabel && m_profiler.labels()) {
        for (const std::string& label : *m_profiler.labels()) {
            // The label becomes an element name here, not text, so it goes through XmlName instead
            // of Xml. The same result has to close the element.
            const std::string element = MemorySizes::XmlName(label);
            output += fmt::format("<{}>\n", element);
            if (const AssetMemoryProfiler::Entries* entries = m_profiler.GetGosPerLabel(label)) {
                for (const auto& entry : GetSortedTemplates(sort, *entries))
                    ProcessInfo(*entry->Info, 0, output, format);
            }
            output += fmt::format("</{}>\n", element);
        }
    } else {
        for (const auto& entry : GetSortedTemplates(sort, *gos)) ProcessInfo(*entry->Info, 0, output, format);
    }
    if (xml) output += "</Items>\n";
    return output;
}

void AssetMemoryProfilerPrinter::Print(const std::filesystem::path& path, FormatType format, SortType sort,
                                       bool sortByLabel) const {
    Write(path, Print(format, sort, sortByLabel));
}

// Null data gives an empty string, while an empty list still gives the total line, "Total (0):
// 0KB", after a line break. The total is summed from the exact byte counts, not from the rounded
// texts.
std::string AssetMemoryProfilerPrinter::PrintRawData(const std::vector<AssetMemoryRawData>* data, SortType sort) {
    if (!data) return {};
    std::string text;
    int64_t total = 0;
    const std::vector<AssetMemoryRawData> sorted = GetSortedRawData(sort, *data);
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) text += "\n";
        text += fmt::format("{} : {}", sorted[i].Name, BytesToString(sorted[i].Bytes));
        total += sorted[i].Bytes;
    }
    return text + fmt::format("\nTotal ({}): {}", sorted.size(), BytesToString(total));
}

void AssetMemoryProfilerPrinter::Print(const std::filesystem::path& path, const std::vector<AssetMemoryRawData>* data,
                                       SortType sort) {
    Write(path, PrintRawData(data, sort));
}

void AssetMemoryProfilerPrinter::ProcessInfo(const AssetInformationStruct& node, int depth, std::string& output,
                                             FormatType format) const {
    // The depth must not be negative, since the cast would turn it into an enormous length. Print
    // starts at 0 and each recursion adds one.
    const std::string indent(static_cast<size_t>(depth), '\t');
    const std::string_view type = AssetTypeName(node.Type);
    // Each node is measured with a fresh set of counted paths, so the children's totals need not
    // add up to the parent's: a texture found under two children is in both of their totals but
    // once in the parent's.
    const int64_t total = node.GetSize();
    // Runs only when called, so the formats that recurse do not build the flat list.
    const auto assets = [&] {
        SimplifiedInfo list;
        ProcessSimplifedInfo(node, list);
        return list;
    };
    switch (format) {
        case FormatType::Tree:
            output += fmt::format("{0}Name: {1}\n{0}Path: {2}\n{0}Type: {3}\n{0}Size: {4}\n{0}Total: {5}\n", indent,
                                  node.Name, node.Path, type, node.Size, total);
            for (const auto& child : node.Children) ProcessInfo(*child, depth + 1, output, format);
            if (depth == 0) output += "\n";
            return;
        case FormatType::CSV:
            // The node's own size is in bytes, but the total is in megabytes with at most two
            // decimals.
            output += fmt::format("{}{},{},{},{},{}\n", indent, Csv(node.Name), Csv(node.Path), type, node.Size,
                                  Short(L2F(total)));
            for (const auto& child : node.Children) ProcessInfo(*child, depth + 1, output, format);
            return;
        case FormatType::CSVSimplified:
            output += fmt::format("{}{},{},{}\n", indent, Csv(node.Name), Csv(node.Path), Short(L2F(total)));
            for (const auto& [path, info] : assets()) {
                // The flat list includes this node's own path, which the line above has already
                // reported.
                if (path == node.Path) continue;
                output +=
                    fmt::format("{}\t{},{},{}\n", indent, Csv(path), AssetTypeName(info.Type), Short(L2F(info.Size)));
            }
            return;
        case FormatType::XML:
        case FormatType::XMLSimplified: {
            output += fmt::format(
                "{0}<Item>\n{0}<Name>{1}</Name>\n{0}<Path>{2}</Path>\n{0}<Type>{3}</Type>\n{0}<Size>{4}</Size>\n"
                "{0}<Total>{5}</Total>\n",
                indent, Xml(node.Name), Xml(node.Path), type, node.Size, total);
            // The full format nests whole items under Children, while the simplified one writes a
            // single flat level of Asset elements there.
            if (format == FormatType::XML && !node.Children.empty()) {
                output += fmt::format("{}<Children>\n", indent);
                for (const auto& child : node.Children) ProcessInfo(*child, depth + 1, output, format);
                output += fmt::format("{}</Children>\n", indent);
            }
            if (format == FormatType::XMLSimplified) {
                const SimplifiedInfo list = assets();
                if (!list.empty()) {
                    output += fmt::format("{}<Children>\n", indent);
                    for (const auto& [path, info] : list) {
                        if (path == node.Path) continue;
                        output += fmt::format(
                            "{0}\t<Asset>\n{0}\t<Path> {1}</Path>\n{0}\t<Size> {2}</Size>\n{0}\t<Type> {3}</Type>\n"
                            "{0}\t</Asset>\n",
                            indent, Xml(path), info.Size, AssetTypeName(info.Type));
                    }
                    output += fmt::format("{}</Children>\n", indent);
                }
            }
            output += fmt::format("{}</Item>\n", indent);
            return;
        }
        case FormatType::CSVMegaSimplified: {
            int64_t textures = 0;
            int64_t meshes = 0;
            int64_t animations = 0;
            // The node's own path is not skipped here, so a root that is itself a texture, mesh or
            // animation counts in its column. Other types show up only in the total, which comes
            // from GetSize and not from adding the three columns.
            for (const auto& [path, info] : assets()) {
                if (info.Type == EAssetType::Texture) textures += info.Size;
                if (info.Type == EAssetType::Mesh) meshes += info.Size;
                if (info.Type == EAssetType::Animation) animations += info.Size;
            }
            output += fmt::format("{},{},{},{},{},{}\n", Csv(node.Name), Csv(node.Path), Short(L2F(textures)),
                                  Short(L2F(meshes)), Short(L2F(animations)), Short(L2F(total)));
            return;
        }
    }
}

}  // namespace game
