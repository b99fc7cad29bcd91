// The bake's file calls. They throw on failure and do not sync: all that they write can be made again.
#pragma once

namespace bake {

std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// Makes the folders and replaces the file in one step, so that another bake never sees half of it.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes);
/// The files under a folder, as paths from it. Hidden files are left out.
std::set<std::string> FilesUnder(const std::filesystem::path& folder);
std::string DigestOfBytes(std::string_view bytes);

}  // namespace bake
