#include "drive/core/Trail.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ranges>

#include "drive/core/Expression.h"
#include "drive/core/Failure.h"
#include "drive/core/Playthrough.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"

namespace drive {
namespace {

/// What each line holds, by the values of the script language: a field that cannot be read now shows "-".
constexpr std::pair<const char*, const char*> FIELDS[] = {
    {"scene", "scene"},
    {"screen", "menu.screen"},
    {"popups", "popups"},
    {"shown", "menu.dragon"},
    {"run", "run.state"},
    {"area", "run.area"},
    {"dragon", "dragon.position"},
    {"health", "dragon.health"},
    {"energy", "dragon.energy"},
    {"fury", "dragon.fury"},
    {"motion", "dragon.state"},
    {"score", "run.score"},
    {"xp", "run.xp"},
    {"coins", "profile.coins"},
    {"gems", "profile.gems"},
    {"pets", "pets.flying"},
    {"hud", "hud.messages"},
    {"scale", "time.scale"},
    {"fog", "fog.linear"},
    {"creatures", "creatures.digest"},
    {"camera", "camera.position"},
    {"texts", "texts.digest"},
    {"rects", "rects.digest"},
    {"looks", "looks.digest"},
    {"sounds", "sounds.digest"},
    {"particles", "particles.digest"},
    {"shaders", "shaders.digest"},
    {"world", "world.digest"},
};

/// Between the fields of a line, and between a field's name and its value.
constexpr std::string_view SEPARATOR = " | ";

/// What the fields are called in a report, where they differ.
constexpr std::pair<std::string_view, std::string_view> MEANINGS[] = {
    {"scene", "the active scene"},
    {"screen", "the menu's screen"},
    {"popups", "the open popups"},
    {"shown", "the dragon that the menu shows"},
    {"run", "the run's state"},
    {"area", "the run's area"},
    {"dragon", "the dragon's position"},
    {"health", "the dragon's health"},
    {"energy", "the dragon's energy"},
    {"fury", "the dragon's fury"},
    {"motion", "the dragon's motion"},
    {"score", "the run's score"},
    {"xp", "the run's experience"},
    {"coins", "the player's coins"},
    {"gems", "the player's gems"},
    {"pets", "the pets in play"},
    {"hud", "the HUD's messages"},
    {"scale", "the time's scale"},
    {"fog", "the scene's fog"},
    {"creatures", "the creatures"},
    {"camera", "the camera's position"},
    {"texts", "the texts on show"},
    {"rects", "the rectangles of the interface"},
    {"looks", "the renderers' materials"},
    {"sounds", "the sounds playing"},
    {"particles", "the particles"},
    {"shaders", "the shaders' globals"},
    {"world", "the world"},
};

std::string_view MeaningOf(std::string_view field) {
    for (const auto& [name, meaning] : MEANINGS)
        if (name == field) return meaning;
    return field;
}

std::string Shown(const Json& value) {
    switch (value.kind()) {
        case Json::Kind::None:
        case Json::Kind::Null: return "-";
        case Json::Kind::Bool: return value.AsBool() ? "true" : "false";
        case Json::Kind::Integer: return fmt::format("{}", value.AsLong());
        case Json::Kind::Real: {
            const std::string shown = fmt::format("{:.3f}", value.AsDouble());
            return shown == "-0.000" ? "0.000" : shown;
        }
        case Json::Kind::Text: return value.text().empty() ? "-" : value.text();
        case Json::Kind::Array: {
            std::vector<std::string> items;
            for (const Json& item : value.items()) items.push_back(Shown(item));
            return items.empty() ? "-" : Strings::Join(items, ",");
        }
        case Json::Kind::Object: {
            std::vector<std::string> members;
            for (const auto& [name, member] : value.members()) members.push_back(Shown(member));
            return Strings::Join(members, " ");
        }
    }
    return "-";
}

struct Field {
    std::string name;
    std::unique_ptr<Expression> value;
};

struct Kept {
    std::string name;
    std::filesystem::path file;
    double every = 0;
    /// The trail's own clock, through restarts.
    double seconds = 0;
    double next = 0;
    double lastNoted = 0;
    std::vector<std::string> lines;
    /// The state of the last line, and that of a line held back for being the same.
    std::string last;
    bool heldBack = false;
};

std::optional<Kept>& Current() {
    static std::optional<Kept> kept;
    return kept;
}

std::vector<Field>& Fields() {
    static std::vector<Field> fields = [] {
        std::vector<Field> made;
        for (const auto& [name, value] : FIELDS) made.push_back({name, std::make_unique<Expression>(value, Json())});
        return made;
    }();
    return fields;
}

std::string Read(Expression& value) {
    try {
        return Shown(value.Evaluate());
    } catch (const std::exception&) {
        return "-";
    }
}

/// Frames are of equal length, so a line falls on the frame at which the interval is up, give or take rounding.
constexpr double ROUNDING = 1e-6;

/// A line that would say what the last one said is left out, as over a pause, so long as the trail goes on. The next
/// is due at the first interval's end after now, so that a jump of the clock is one line and not a line a frame.
void AddLine(Kept& kept) {
    std::string state = Trail::Line();
    kept.next = (std::floor((kept.seconds + ROUNDING) / kept.every) + 1) * kept.every;
    kept.heldBack = state == kept.last;
    if (kept.heldBack) return;
    kept.lines.push_back(fmt::format("{:.2f}{}{}", kept.seconds, SEPARATOR, state));
    kept.last = std::move(state);
}

/// The conditions that a trail holds for: the same script plays otherwise under another seed, screen or language.
/// Drawing too sets what the trail reads, as the shaders' globals and the layout of texts.
std::string ConditionsOf(const DriveOptions& options) {
    return fmt::format("seed {}, window {}, language {}{}", options.seed, options.window.ToString(),
                       options.language.empty() ? "as the device's" : options.language, options.draw ? ", drawn" : "");
}

std::string HeaderOf(const Kept& kept, const DriveOptions& options) {
    return fmt::format("# The trail {} of {}, every {} s, at {}. Renew it with ./check trails --renew\n", kept.name,
                       options.script.filename().string(), kept.every, ConditionsOf(options));
}

/// The lines after the header.
std::vector<std::string> BodyOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string& line : Strings::Split(text, '\n'))
        if (!line.empty() && !line.starts_with('#')) lines.push_back(std::move(line));
    return lines;
}

/// The time of a line, and its fields by name.
std::vector<std::pair<std::string, std::string>> FieldsOf(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t from = 0;
    for (bool first = true; from <= line.size(); first = false) {
        size_t to = line.find(SEPARATOR, from);
        if (to == std::string::npos) to = line.size();
        const std::string part = line.substr(from, to - from);
        const size_t space = part.find(' ');
        if (first) {
            fields.emplace_back("time", part);
        } else {
            fields.emplace_back(part.substr(0, space), space == std::string::npos ? "" : part.substr(space + 1));
        }
        from = to + SEPARATOR.size();
    }
    return fields;
}

std::string TimeOf(const std::string& line) {
    return FieldsOf(line).front().second;
}

}  // namespace

void Trail::Start(const std::string& name, double every, const std::filesystem::path& script) {
    if (Current()) Fail("the trail {} is kept already", Current()->name);
    if (every <= 0) Fail("a trail needs a length of time between its lines");
    Kept& kept = Current().emplace();
    kept.name = name;
    kept.file = script.parent_path() / (name + ".trail");
    kept.every = every;
    kept.lastNoted = Time::Real();
    AddLine(kept);
}

void Trail::Note() {
    if (!Current()) return;
    Kept& kept = *Current();
    const double now = Time::Real();
    kept.seconds += now - kept.lastNoted;
    kept.lastNoted = now;
    if (kept.seconds >= kept.next - ROUNDING) AddLine(kept);
}

bool Trail::kept() {
    return Current().has_value();
}

std::string Trail::Line() {
    std::string line;
    for (Field& field : Fields()) {
        if (!line.empty()) line += SEPARATOR;
        line += field.name + " " + Read(*field.value);
    }
    return line;
}

std::string Trail::Compare(const std::string& kept, const std::string& played) {
    const std::vector<std::string> was = BodyOf(kept);
    const std::vector<std::string> now = BodyOf(played);
    if (was.empty() || now.empty()) return was.empty() == now.empty() ? "" : "one of the two trails has no lines";
    // A line stands until the next: those that would have said the same are left out. So the two are compared at
    // every time at which either has a line, each by the line in force then.
    const auto timeOf = [](const std::string& line) { return std::stod(TimeOf(line)); };
    constexpr double ROUNDING = 1e-3;
    const double end = std::min(timeOf(was.back()), timeOf(now.back()));
    size_t inWas = 0;
    size_t inNow = 0;
    for (double time = std::min(timeOf(was[0]), timeOf(now[0])); time <= end + ROUNDING;) {
        while (inWas + 1 < was.size() && timeOf(was[inWas + 1]) <= time + ROUNDING) ++inWas;
        while (inNow + 1 < now.size() && timeOf(now[inNow + 1]) <= time + ROUNDING) ++inNow;
        const auto wasFields = FieldsOf(was[inWas]);
        const auto nowFields = FieldsOf(now[inNow]);
        const bool begun = timeOf(was[0]) <= time + ROUNDING && timeOf(now[0]) <= time + ROUNDING;
        if (!begun || !std::equal(wasFields.begin() + 1, wasFields.end(), nowFields.begin() + 1, nowFields.end())) {
            const auto valueIn = [](const auto& fields, const std::string& name) -> std::optional<std::string> {
                for (const auto& [field, value] : fields | std::views::drop(1))
                    if (field == name) return value;
                return std::nullopt;
            };
            std::string report = fmt::format("it parts from the kept one at {:.2f} s:", time);
            if (!begun)
                return report + fmt::format(" the kept one begins at {}, this one at {}",
                                            was[0].substr(0, was[0].find(' ')), now[0].substr(0, now[0].find(' ')));
            for (const auto& [name, after] : nowFields | std::views::drop(1)) {
                const std::optional<std::string> before = valueIn(wasFields, name);
                if (before != after)
                    report += fmt::format("\n    {} ({}) was {}, is {}", MeaningOf(name), name,
                                          before.value_or("not kept"), after);
            }
            for (const auto& [name, before] : wasFields | std::views::drop(1))
                if (!valueIn(nowFields, name))
                    report += fmt::format("\n    {} ({}) was {}, is not kept", MeaningOf(name), name, before);
            return report;
        }
        // On to the next time at which either has a line.
        double next = std::numeric_limits<double>::infinity();
        if (inWas + 1 < was.size()) next = std::min(next, timeOf(was[inWas + 1]));
        if (inNow + 1 < now.size()) next = std::min(next, timeOf(now[inNow + 1]));
        time = next;
    }
    if (timeOf(now.back()) < timeOf(was.back()) - ROUNDING)
        return fmt::format("it ends at {} s, where the kept one goes on to {} s", TimeOf(now.back()),
                           TimeOf(was.back()));
    if (timeOf(now.back()) > timeOf(was.back()) + ROUNDING)
        return fmt::format("it goes on past the kept one's end at {} s, to {} s", TimeOf(was.back()),
                           TimeOf(now.back()));
    return {};
}

void Trail::Finish(const DriveOptions& options) {
    if (!Current()) return;
    Kept kept = std::move(*Current());
    Current().reset();
    // The end is kept, whatever it says, so that a trail that goes on longer in the same state shows it.
    if (kept.heldBack) kept.lines.push_back(fmt::format("{:.2f}{}{}", kept.next - kept.every, SEPARATOR, kept.last));
    std::string played = HeaderOf(kept, options);
    for (const std::string& line : kept.lines) played += line + "\n";

    if (options.renewTrails) {
        if (const FileStatus status = Files::Write(kept.file, played); !status) Fail("{}", status.message);
        fmt::print("renewed the trail {}: {} lines\n", kept.file.string(), kept.lines.size());
        return;
    }
    const std::optional<std::string> text = Files::Read(kept.file);
    if (!text)
        Fail("the trail {} is not kept in {}; make it with ./check trails --renew", kept.name, kept.file.string());
    // A trail holds for the conditions that it was made under; under others the game plays otherwise, as it may.
    const std::string conditions = ConditionsOf(options);
    if (text->find(fmt::format(", at {}.", conditions)) == std::string::npos) {
        fmt::print("the trail {} was not compared: it is kept for other conditions than {}\n", kept.name, conditions);
        return;
    }
    const std::string difference = Compare(*text, played);
    if (difference.empty()) return;
    const Files::Path copy = Files::ProgramFolder() / "trails" / kept.file.filename();
    (void)Files::CreateFolder(copy.parent_path());
    (void)Files::Write(copy, played);
    Fail(
        "the trail {} has changed: {}\n  the kept trail is {}, this one {}\n  if the change is meant, renew it with "
        "./check trails --renew",
        kept.name, difference, kept.file.string(), copy.string());
}

Json Trail::HandOver() {
    if (!Current()) return {};
    const Kept& kept = *Current();
    Json lines = Json::Array();
    for (const std::string& line : kept.lines) lines.Add(line);
    return Json::Object({{"name", kept.name},
                         {"file", kept.file.string()},
                         {"every", kept.every},
                         {"seconds", kept.seconds},
                         {"next", kept.next},
                         {"last", kept.last},
                         {"heldBack", kept.heldBack},
                         {"lines", lines}});
}

void Trail::TakeOver(const Json& handover) {
    Current().reset();
    if (!handover.isObject()) return;
    Kept& kept = Current().emplace();
    kept.name = handover["name"].text();
    kept.file = handover["file"].text();
    kept.every = handover["every"].AsDouble();
    kept.seconds = handover["seconds"].AsDouble();
    kept.next = handover["next"].AsDouble();
    kept.last = handover["last"].text();
    kept.heldBack = handover["heldBack"].AsBool();
    kept.lastNoted = Time::Real();
    for (const Json& line : handover["lines"].items()) kept.lines.push_back(line.text());
}

}  // namespace drive
