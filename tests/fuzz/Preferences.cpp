// The preferences file in the user folder, which anyone can change: whatever it holds, the values read from it are
// written back and read again unchanged.

#include "engine/base/Preferences.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "fuzz/Fuzz.h"

namespace {

using namespace engine;

struct Values {
    std::vector<std::string> keys;
    std::vector<std::string> texts;
    std::vector<int> ints;
    std::vector<uint32_t> floatBits;

    static Values Read() {
        Values values{.keys = Preferences::Keys()};
        for (const std::string& key : values.keys) {
            values.texts.push_back(Preferences::GetString(key));
            values.ints.push_back(Preferences::GetInt(key));
            values.floatBits.push_back(std::bit_cast<uint32_t>(Preferences::GetFloat(key)));
        }
        return values;
    }

    bool operator==(const Values&) const = default;
};

void ReadPreferences(std::string_view file) {
    [[maybe_unused]] static const bool silenced = (Log::SilenceConsole(), true);
    const Files::Path folder = Files::UserFolder();
    static_cast<void>(Files::DeleteTree(folder));
    Require(static_cast<bool>(Files::Write(folder / "preferences.json", file)), "the file is written");
    Preferences::Unload();
    const Values read = Values::Read();
    Preferences::SetInt("fuzz.written", 1);
    Require(Preferences::Flush(), "the preferences are written");
    Preferences::Unload();
    // Read from the file that was just written.
    Preferences::Delete("fuzz.written");
    Require(Values::Read() == read, "the values come back as they were read");
    Preferences::Unload();
}

}  // namespace

FUZZER(ReadPreferences)
