#pragma once

#include "engine/render/Texture.h"

namespace drive {

/// Reads back the texts of the QR codes in a picture, as a phone's camera would.
std::vector<std::string> ReadQrCodes(const engine::Texture& picture);

}  // namespace drive
