#include "engine/base/Preferences.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

namespace engine::Preferences {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    bool changed = false;
    /// The file is there but could not be read. Writing over it would lose what it holds.
    bool unreadable = false;
};

std::optional<Store> s_loaded;
bool s_erasedForGood = false;

Files::Path FilePath() {
    return Files::UserFolder() / "preferences.json";
}

void SetDamagedFileAside(std::string_view what = "are damaged and start afresh") {
    // An earlier damaged file keeps its place.
    Files::Path aside = FilePath() += ".damaged";
    for (int copy = 2; Files::Exists(aside) && copy < 100; ++copy)
        aside = FilePath() += fmt::format(".damaged.{}", copy);
    const FileStatus moved = Files::Move(FilePath(), aside);
    Log::Warning("The preferences {}. {}", what, moved ? "The old file is " + aside.string() : moved.message);
}

/// Each kind as Flush() writes it. A float is kept as text, which can also hold an infinity.
std::optional<Value> IntOf(const Json& value) {
    if (!value.isInteger() || value.AsLong() != value.AsInt()) return std::nullopt;
    return value.AsInt();
}
std::optional<Value> FloatOf(const Json& value) {
    // A text that is no number reads as either fallback.
    if (!value.isNumber() && !value.isText()) return std::nullopt;
    if (value.AsDouble(0) == 0 && value.AsDouble(1) == 1) return std::nullopt;
    return value.AsFloat();
}
std::optional<Value> TextOf(const Json& value) {
    if (!value.isText()) return std::nullopt;
    return value.text();
}

Store Load() {
    Store store;
    // A folder or a pipe in the file's place would never let the preferences be kept.
    if (Files::Exists(FilePath()) && !Files::IsFile(FilePath())) SetDamagedFileAside();
    FileStatus status;
    const std::optional<std::string> text = Files::Read(FilePath(), &status);
    if (!text) {
        store.unreadable = status.error != FileError::NotFound;
        if (store.unreadable) Log::Warning("The preferences cannot be read. {}", status.message);
        return store;
    }
    const Json file = Json::Parse(*text);
    if (!file.isObject()) {
        SetDamagedFileAside();
        return store;
    }
    // A value of another kind than its section's would read as the fallback, and be lost at the next write: what can
    // be read is kept, and the file as it was is set aside.
    bool wrongKinds = false;
    const auto take = [&](std::string_view section, std::optional<Value> (*read)(const Json&)) {
        const Json values = file[section];
        if (!values.isNone() && !values.isObject()) wrongKinds = true;
        for (const auto& [key, value] : values.members()) {
            if (std::optional<Value> kept = read(value)) {
                store.values[key] = std::move(*kept);
            } else {
                wrongKinds = true;
            }
        }
    };
    take("ints", IntOf);
    take("floats", FloatOf);
    take("texts", TextOf);
    if (wrongKinds) {
        SetDamagedFileAside("hold values of the wrong kind, which are dropped");
        store.changed = true;
    }
    return store;
}

Store& store() {
    if (!s_loaded) s_loaded = Load();
    return *s_loaded;
}

/// Takes in what the file holds, under the values set since. False if it still cannot be read.
bool CatchUpWithFile() {
    Store onDisk = Load();
    store().values.merge(onDisk.values);
    store().unreadable = onDisk.unreadable;
    return !onDisk.unreadable;
}

Json ToJson(const Store& store) {
    Json file = Json::Object();
    for (const auto& [key, value] : store.values) {
        if (const auto* number = std::get_if<int>(&value)) file.EnsureObject("ints").Set(key, *number);
        // As text, which can also hold an infinity.
        if (const auto* number = std::get_if<float>(&value))
            file.EnsureObject("floats").Set(key, Numbers::ToString(*number));
        if (const auto* text = std::get_if<std::string>(&value)) file.EnsureObject("texts").Set(key, *text);
    }
    return file;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const auto found = store().values.find(key);
    const T* value = found == store().values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(std::string_view key, Value value) {
    if (s_erasedForGood) return;
    const auto [entry, isNew] = store().values.try_emplace(std::string(key));
    store().changed |= isNew || entry->second != value;
    entry->second = std::move(value);
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}
std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}
void SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Has(std::string_view key) {
    return store().values.contains(key);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store().values) keys.push_back(key);
    return keys;
}

void Delete(std::string_view key) {
    store().changed |= store().values.erase(std::string(key)) > 0;
}

void DeleteAll() {
    s_loaded = Store{.changed = true};
}

void EraseForGood() {
    s_erasedForGood = true;
    s_loaded = Store{};
    if (Files::Exists(FilePath()))
        if (const FileStatus status = Files::Delete(FilePath()); !status)
            Log::Warning("The preferences were not removed. {}", status.message);
}

bool erasedForGood() {
    return s_erasedForGood;
}

bool Flush() {
    if (s_erasedForGood) return true;
    if (!s_loaded || !s_loaded->changed) return true;
    if (s_loaded->unreadable && !CatchUpWithFile()) return false;
    const FileStatus status = Files::Write(FilePath(), ToJson(*s_loaded).ToPrettyString());
    if (!status) Log::Warning("The preferences were not saved. {}", status.message);
    s_loaded->changed = !status;
    return !s_loaded->changed;
}

void Unload() {
    s_loaded.reset();
    s_erasedForGood = false;
}

}  // namespace engine::Preferences
