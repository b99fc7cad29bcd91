#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Small values that last from one run to the next. They are held in memory, read from the user folder at first use and
/// written whole by Flush(), which the engine calls on pause and on quit. Main thread only.
///
/// A key holds one value of one kind; reading it as another kind gives the fallback.
namespace engine::Preferences {

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0.f);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool Has(std::string_view key);
std::vector<std::string> Keys();
void Delete(std::string_view key);
void DeleteAll();

/// Forgets every value and removes the file, which stays removed for the rest of this run: later changes are dropped
/// and nothing is written. For an account that the player has deleted.
void EraseForGood();
bool erasedForGood();

/// Writes the file if anything has changed. On failure it warns, returns false and leaves the changes for next time.
bool Flush();
/// Forgets what is in memory, so that the next use reads the file again.
void Unload();

}  // namespace engine::Preferences
