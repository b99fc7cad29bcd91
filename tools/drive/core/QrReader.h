#pragma once

#include "engine/render/Texture.h"

namespace game {

/// Reads back the texts of the QR codes in a picture, as a phone's camera would.
std::vector<std::string> ReadQrCodes(const Texture& picture);

}  // namespace game
