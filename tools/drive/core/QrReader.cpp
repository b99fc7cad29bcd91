/*
 * Turns a texture into an 8-bit grey image and has zbar search it for QR codes, returning one
 * string per symbol found, or an empty list if there is none.
 */
#include "drive/core/QrReader.h"

#include <zbar.h>

namespace drive {

using namespace zbar;
using namespace engine;

std::vector<std::string> ReadQrCodes(const Texture& picture) {
    const int width = picture.width();
    // Texture rows are read from the last to the first, which puts the top row first. The weights
    // add up to 1000, so white (255, 255, 255) stays 255 and the sum fits a byte.
    const int height = picture.height();
    // Grey, top row first, as the reader wants it.
    std::vector<unsigned char> grey(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color32 pixel = picture.GetPixel(x, height - 1 - y);
            grey[static_cast<size_t>(y) * width + x] =
                static_cast<unsigned char>((pixel.r * 299 + pixel.g * 587 + pixel.b * 114) / 1000);
        }
    }
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Switches every kind of code off before switching QR on; in the other order nothing would be
    // enabled.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With no cleanup handler zbar neither copies nor frees the pixels, so `grey` must outlive the
    // image.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    zbar_scan_image(scanner, image);
    std::vector<std::string> texts;
    for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol))
        texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    // The symbols belong to the image, so their texts are copied out before it goes.
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

}  // namespace drive
