// The SVG files of a folder under sprites/ become one texture, or a few, and a `Sprite` each. An SVG file in any other
// kind of folder becomes a texture of its own.
//
// A folder's _atlas.yaml may say which sprites share pages: `group:` is a pattern that each name must match whole, and
// sprites whose names give the same first capture lie on pages of their own, so that drawing one loads no page full of
// the others. It may also be a list of patterns: each sprite goes with the first that its name matches whole, and
// those of one pattern share pages, or with a capture, those that give the same first capture do. Without it, the
// folder's sprites fill as few pages as they can.
#include <regex>

#include "bake/frame/Baker.h"
#include "bake/sprites/Svg.h"
#include "engine/base/Geometry.h"

namespace bake {

namespace {

constexpr int MAX_PAGE_SIDE = 2048;
constexpr int MARGIN = 4;
constexpr float PIXELS_PER_UNIT = 100.f;

struct Item {
    std::string name;
    Drawing drawing;
    int x = 0;  // of its top left, margin included
    int y = 0;

    int width() const { return drawing.picture.width + 2 * MARGIN; }
    int height() const { return drawing.picture.height + 2 * MARGIN; }
};

/// How many items fit on one page, and the size of the page that they take.
struct Placing {
    size_t count = 0;
    int width = 0;
    int height = 0;
};

/// Places items, which come tallest first, in rows no wider than `pageWidth`.
Placing PlaceInRows(std::span<Item> items, int pageWidth) {
    Placing placing;
    int x = 0;
    int rowTop = 0;
    for (Item& item : items) {
        if (x + item.width() > pageWidth) x = 0, rowTop = placing.height;
        const int bottom = std::max(placing.height, rowTop + item.height());
        if (bottom > MAX_PAGE_SIDE) return placing;
        placing.height = bottom;
        item.x = std::exchange(x, x + item.width());
        item.y = rowTop;
        placing.width = std::max(placing.width, x);
        ++placing.count;
    }
    return placing;
}

/// Places items, which come tallest first, in rows, on a page as wide as leaves the least of it clear. Returns those
/// that fit on one page.
std::span<Item> PlaceOnPage(std::span<Item> items) {
    int narrowest = 0;
    for (const Item& item : items) narrowest = std::max(narrowest, item.width());
    // Of the widths that hold them all, the one whose page is smallest; when none does, the widest holds the most.
    int best = MAX_PAGE_SIDE;
    int64_t bestArea = std::numeric_limits<int64_t>::max();
    for (int width = std::min(narrowest, MAX_PAGE_SIDE); width <= MAX_PAGE_SIDE; ++width) {
        const Placing placing = PlaceInRows(items, width);
        const int64_t area = int64_t{placing.width} * placing.height;
        if (placing.count == items.size() && area < bestArea) best = width, bestArea = area;
    }
    return items.first(PlaceInRows(items, best).count);
}

/// How many columns and rows along each edge, left, bottom, right and top, hold only clear pixels and lie beside no
/// pixel that is not: a filtered sample there is clear.
Vec4 ClearEdges(const Picture& picture) {
    int left = picture.width, right = -1, top = picture.height, bottom = -1;  // of what is not clear, rows from the top
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {static_cast<float>(picture.width), static_cast<float>(picture.height), 0.f, 0.f};
    const auto edge = [](int clear) { return static_cast<float>(std::max(clear - 1, 0)); };
    return {edge(left), edge(picture.height - 1 - bottom), edge(picture.width - 1 - right), edge(top)};
}

/// In pixels from the picture's bottom left, a rectangle of opaque pixels that holds the middle of its slices, or its
/// middle pixel if it has no border, grown from there one row or column at a time while they stay opaque; then drawn
/// in by a pixel, so that a filtered sample inside meets none that is not opaque. Empty if there is none.
engine::Rect SolidRect(const Picture& picture, Vec4 border) {
    // Columns from the left and rows from the top, each span from its first up to its last.
    int left = static_cast<int>(border.x), right = picture.width - 1 - static_cast<int>(border.z);
    int top = static_cast<int>(border.w), bottom = picture.height - 1 - static_cast<int>(border.y);
    if (border == Vec4()) {
        left = right = picture.width / 2;
        top = bottom = picture.height / 2;
    }
    const auto opaque = [&](int x0, int x1, int y0, int y1) {
        if (x0 < 0 || y0 < 0 || x1 >= picture.width || y1 >= picture.height) return false;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (picture.at(x, y).a != 255) return false;
            }
        }
        return true;
    };
    if (left > right || top > bottom || !opaque(left, right, top, bottom)) return {};
    for (bool grew = true; grew;) {
        grew = false;
        if (opaque(left - 1, left - 1, top, bottom)) --left, grew = true;
        if (opaque(right + 1, right + 1, top, bottom)) ++right, grew = true;
        if (opaque(left, right, top - 1, top - 1)) --top, grew = true;
        if (opaque(left, right, bottom + 1, bottom + 1)) ++bottom, grew = true;
    }
    ++left, --right, ++top, --bottom;
    if (left > right || top > bottom) return {};
    return {static_cast<float>(left), static_cast<float>(picture.height - 1 - bottom),
            static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
}

void WritePage(Job& job, const std::string& texture, std::span<const Item> items) {
    int width = 0;
    int height = 0;
    for (const Item& item : items) {
        width = std::max(width, item.x + item.width());
        height = std::max(height, item.y + item.height());
    }
    Picture page(width, height);
    for (const Item& item : items) {
        const auto& [picture, border, pivot, scale] = item.drawing;
        page.Paste(picture, item.x + MARGIN, item.y + MARGIN, MARGIN);
        const int bottom = height - (item.y + MARGIN + picture.height);
        const Vec4 clear = ClearEdges(picture);
        const engine::Rect solid = SolidRect(picture, border);
        job.WriteAsset(job.resourcePath() + '/' + item.name,
                       Json::Object({{"class", "Sprite"},
                                     {"texture", texture},
                                     {"rect", Json::Array({item.x + MARGIN, bottom, picture.width, picture.height})},
                                     {"border", Json::Array({border.x, border.y, border.z, border.w})},
                                     {"pivot", Json::Array({pivot.x, pivot.y})},
                                     {"pixelsPerUnit", PIXELS_PER_UNIT * scale},
                                     {"clearEdges", Json::Array({clear.x, clear.y, clear.z, clear.w})},
                                     {"solidRect", Json::Array({solid.x, solid.y, solid.width, solid.height})}}));
    }
    job.Write(texture + ".png", page.EncodePng());
}

/// The name of the group that `name` belongs to under the folder's settings; all are in one when it has none.
std::function<std::string(const std::string&)> Grouping(Job& job) {
    const std::string settings = job.source() + "/_atlas.yaml";
    if (!job.Exists(settings)) return [](const std::string&) { return std::string(); };
    const Json atlas = job.ReadYaml(settings);
    job.AllowKeys(atlas, {"group"});
    const Json group = atlas["group"];
    const bool listed = group.isArray();
    if (listed && group.items().empty()) job.Fail(group, "'group:' lists no pattern");
    std::vector<std::regex> patterns;
    for (const Json& item : listed ? group.items() : std::span(&group, 1)) {
        try {
            patterns.emplace_back(item.AsString());
        } catch (const std::regex_error& error) {
            job.Fail(item, "'group:' is no pattern: {}", error.what());
        }
        if (!listed && patterns.back().mark_count() < 1)
            job.Fail(group, "'group:' must capture the part of a name that names its group");
    }
    return [&job, group, patterns = std::move(patterns)](const std::string& name) {
        std::smatch match;
        for (size_t i = 0; i < patterns.size(); ++i) {
            if (std::regex_match(name, match, patterns[i]))
                return fmt::format("{}:{}", i, patterns[i].mark_count() > 0 ? match.str(1) : std::string());
        }
        job.Fail(group, "{} does not match 'group:'", name);
    };
}

void BakeAtlas(Job& job) {
    if (job.resourcePath().empty()) job.Fail("put sprites in a folder, which names their atlas");
    const auto groupOf = Grouping(job);
    std::vector<std::pair<std::string, Item>> items;
    for (const std::string& path : job.List(job.source(), ".svg")) {
        std::string name = std::filesystem::path(path).stem();
        std::string group = groupOf(name);
        items.emplace_back(std::move(group), Item{std::move(name), DrawSvg(job, path)});
    }
    std::ranges::sort(items, {}, [](const auto& grouped) {
        return std::tuple(grouped.first, -grouped.second.height(), grouped.second.name);
    });

    int page = 1;
    for (auto first = items.begin(); first != items.end();) {
        const auto end =
            std::find_if(first, items.end(), [&](const auto& grouped) { return grouped.first != first->first; });
        std::vector<Item> group;
        for (auto it = first; it != end; ++it) group.push_back(std::move(it->second));
        for (std::span<Item> left = group; !left.empty(); ++page) {
            const std::span<Item> placed = PlaceOnPage(left);
            WritePage(job, fmt::format("{}-atlas{}", job.resourcePath(), page), placed);
            left = left.subspan(placed.size());
        }
        first = end;
    }
}

void BakeTexture(Job& job) {
    job.Write(job.resourcePath() + ".png", DrawSvg(job, job.source()).picture.EncodePng());
}

}  // namespace

BAKER("sprites", ".svg", BakeAtlas, Each::Folder)
BAKER(Baker::ANY_KIND, ".svg", BakeTexture)

}  // namespace bake
