/*
 * Turns an SVG file into a `Drawing`: the parsed document takes in the shared definitions, is
 * written back to text, rendered through librsvg into a cairo buffer and converted to straight
 * alpha. The outline and the bleeding follow, and the border is scaled from the file's units to
 * pixels.
 */
#include "bake/sprites/Svg.h"

#include <librsvg/rsvg.h>

#include <pugixml.hpp>
#include <sstream>

namespace bake {

namespace {

constexpr const char* SHARED = "sprites/_shared.svg";
constexpr Color32 OUTLINE_COLOR{0x3A, 0x20, 0x12, 0xFF};
// With the atlas margin of 4 pixels on each side this comes to 2048, the largest page. A picture
// that fits on no page would keep the loop in `BakeAtlas` from ever ending.
constexpr int MAX_SIDE = 2040;

pugi::xml_document ReadXml(Job& job, const std::string& path) {
    const std::string text = job.Read(path);
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_string(text.c_str()); !result) {
        const auto line = std::ranges::count(text.substr(0, result.offset), '\n') + 1;
        job.FailAt(path, static_cast<int>(line), result.description());
    }
    return document;
}

/// Fewer numbers than `N` repeat to fill it.
template <size_t N>
std::array<float, N> Numbers(const pugi::xml_node& root, const char* attribute, float fallback) {
    // A missing attribute reads as empty text and so gives the fallback. A border of "12 8"
    // becomes 12 8 12 8: 12 for the sides, 8 for the ends.
    std::istringstream text(root.attribute(attribute).value());
    std::vector<float> given;
    for (float number = 0; text >> number;) given.push_back(number);
    std::array<float, N> numbers;
    for (size_t i = 0; i < N; ++i) numbers[i] = given.empty() ? fallback : given[i % given.size()];
    return numbers;
}

// Cairo stores colour multiplied by alpha. Half the alpha is added to round to the nearest: 64 at
// alpha 128 gives (16320 + 64) / 128 = 128.
Color32 Unpremultiply(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {0, 0, 0, 0};
    const auto channel = [&](int shift) {
        return uint8_t(std::min(((argb >> shift & 255) * 255 + alpha / 2) / alpha, 255u));
    };
    return {channel(16), channel(8), channel(0), uint8_t(alpha)};
}

Picture Render(Job& job, const std::string& path, const std::string& svg, float scale) {
    GError* error = nullptr;
    const auto fail = [&] {
        const std::string message = error->message;
        g_error_free(error);
        job.FailAt(path, 0, message);
    };
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) fail();

    double width = 0;
    double height = 0;
    rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height);
    const RsvgRectangle viewport{0, 0, width, height};
    if (std::min(width, height) * scale < 1 || std::max(width, height) * scale > MAX_SIDE)
        job.FailAt(path, 0, fmt::format("give it a width and a height of 1 to {} pixels", MAX_SIDE));

    Picture picture(static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale)));
    // Cairo draws straight into this buffer, which must start clear and outlive the surface.
    std::vector<uint32_t> argb(picture.pixels.size());
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32,
                                            picture.width, picture.height, picture.width * 4);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, scale, scale);
    const bool drawn = rsvg_handle_render_document(handle.get(), cairo, &viewport, &error);
    // Both go before the result is checked, so that a failure leaks neither, and the pixels are
    // complete once the surface is gone.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    if (!drawn) fail();

    std::ranges::transform(argb, picture.pixels.begin(), Unpremultiply);
    return picture;
}

}  // namespace

Drawing DrawSvg(Job& job, const std::string& path) {
    const pugi::xml_document document = ReadXml(job, path);
    pugi::xml_node root = document.document_element();
    // The shared root becomes a child of this file's own, whose `data-` attributes thus stay the
    // ones that count.
    if (job.Exists(SHARED)) root.append_copy(ReadXml(job, SHARED).document_element());
    std::ostringstream svg;
    document.save(svg, "", pugi::format_raw);

    const float scale = Numbers<1>(root, "data-scale", 1.f)[0];
    Picture picture = Render(job, path, svg.str(), scale);
    if (const float outline = Numbers<1>(root, "data-outline", 0.f)[0]) picture.Outline(outline * scale, OUTLINE_COLOR);
    picture.Bleed();

    const auto [left, bottom, right, top] = Numbers<4>(root, "data-border", 0.f);
    if ((left + right) * scale >= picture.width || (bottom + top) * scale >= picture.height)
        job.FailAt(path, 0, "its border leaves nothing to stretch");
    const auto [pivotX, pivotY] = Numbers<2>(root, "data-pivot", 0.5f);
    return {std::move(picture), Vec4(left, bottom, right, top) * scale, {pivotX, pivotY}, scale};
}

}  // namespace bake
