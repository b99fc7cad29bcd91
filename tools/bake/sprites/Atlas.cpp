// The SVG files of a folder under sprites/ become one texture, or a few, and a `Sprite` each. An SVG file in any other
// kind of folder becomes a texture of its own.
#include "bake/frame/Baker.h"
#include "bake/sprites/Svg.h"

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

/// Places items, which come tallest first, in rows. Returns those that fit on one page.
std::span<Item> PlaceOnPage(std::span<Item> items) {
    int area = 0;
    int pageWidth = 0;
    for (const Item& item : items) {
        area += item.width() * item.height();
        pageWidth = std::max(pageWidth, item.width());
    }
    pageWidth = std::clamp(static_cast<int>(std::sqrt(area) * 1.25), pageWidth, MAX_PAGE_SIDE);

    int x = 0;
    int rowTop = 0;
    int rowBottom = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (x + items[i].width() > pageWidth) x = 0, rowTop = rowBottom;
        rowBottom = std::max(rowBottom, rowTop + items[i].height());
        if (rowBottom > MAX_PAGE_SIDE) return items.first(i);
        items[i].x = std::exchange(x, x + items[i].width());
        items[i].y = rowTop;
    }
    return items;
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
        job.WriteAsset(job.resourcePath() + '/' + item.name,
                       Json::Object({{"class", "Sprite"},
                                     {"texture", texture},
                                     {"rect", Json::Array({item.x + MARGIN, bottom, picture.width, picture.height})},
                                     {"border", Json::Array({border.x, border.y, border.z, border.w})},
                                     {"pivot", Json::Array({pivot.x, pivot.y})},
                                     {"pixelsPerUnit", PIXELS_PER_UNIT * scale}}));
    }
    job.Write(texture + ".png", page.EncodePng());
}

void BakeAtlas(Job& job) {
    if (job.resourcePath().empty()) job.Fail("put sprites in a folder, which names their atlas");
    std::vector<Item> items;
    for (const std::string& path : job.List(job.source(), ".svg"))
        items.push_back({std::filesystem::path(path).stem(), DrawSvg(job, path)});
    std::ranges::sort(items, {}, [](const Item& item) { return std::pair(-item.height(), item.name); });

    std::span<Item> left = items;
    for (int page = 1; !left.empty(); ++page) {
        const std::span<Item> placed = PlaceOnPage(left);
        WritePage(job, fmt::format("{}-atlas{}", job.resourcePath(), page), placed);
        left = left.subspan(placed.size());
    }
}

void BakeTexture(Job& job) {
    job.Write(job.resourcePath() + ".png", DrawSvg(job, job.source()).picture.EncodePng());
}

}  // namespace

BAKER("sprites", ".svg", BakeAtlas, Each::Folder)
BAKER(Baker::ANY_KIND, ".svg", BakeTexture)

}  // namespace bake
