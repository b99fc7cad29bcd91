#pragma once

namespace game {

/// The device's photo gallery.
namespace PhotoGallery {

/// Copies a picture file into the gallery. False when the device refused it or has no gallery.
bool Save(const std::filesystem::path& path);

}  // namespace PhotoGallery

}  // namespace game
