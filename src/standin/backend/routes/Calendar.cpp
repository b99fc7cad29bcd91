// The standing calendar: what the built-in servers put on when nobody has scheduled anything, worked out from the date
// alone, so that any day of any year has events on. Its shape is in the content's "Servers/calendar.json".
//
// Weeks count from the file's "firstWeek". A tournament and a quest each come once a week, a passive event every few
// days, and a league season lasts the week, as does the China edition's recharge activity. An occurrence's code is its
// kind's "code" plus its number, so that a player's standing in one is found again after the calendar has moved on: one
// that the player joined and has not finished is served in place of the newer one until it is. The customiser changes
// the rules for some weeks in turn.

#include "engine/base/DateTime.h"
#include "standin/backend/routes/LiveSchedule.h"

namespace standin {
namespace {

constexpr int64_t HOUR = 3'600'000;
constexpr int64_t WEEK = 168 * HOUR;
/// How many occurrences one kind's codes leave room for.
constexpr int64_t CODES = 100'000;

int64_t FloorDivide(int64_t value, int64_t by) {
    return value / by - (value % by != 0 && (value < 0) != (by < 0) ? 1 : 0);
}

/// The same number in [0, 1) for the same arguments, every time.
double Chance(int64_t a, int64_t b) {
    uint64_t x = static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(b) * 0xC2B2AE3D27D4EB4Full;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 53);
}

const Json& Pick(const Json& list, int64_t number) {
    static const Json none;
    const auto count = static_cast<int64_t>(list.size());
    return count > 0 ? list.items()[static_cast<size_t>(((number % count) + count) % count)] : none;
}

class Occurrences {
public:
    Occurrences(Call& call, Json shape)
        : m_call(call), m_shape(std::move(shape)), m_now(DateTime::UtcNow().unixMilliseconds()) {}

    Json Serve() const {
        Json served = Json::Object();
        if (m_shape["tournament"].isObject()) served.Set("tournament", Tournament(Weekly("tournament")));
        if (m_shape["quest"].isObject()) served.Set("quest", Quest(Weekly("quest")));
        if (m_shape["passive"].isObject()) served.Set("passive", Passive());
        if (m_shape["season"].isObject()) served.Set("season", Season());
        if (m_shape["chinaEvents"].isArray()) served.Set("chinaEvents", ChinaEvents());
        if (m_shape["customiser"].isObject()) served.Set("customiser", Customiser());
        if (m_shape["activity"].isObject()) served.Set("activity", Activity());
        return served;
    }

    /// The tournament or quest with that code, of this week or an earlier one, whether the player finished it or not;
    /// none for any other code.
    Json Occurrence(int64_t code) const {
        for (const std::string_view kind : {"tournament", "quest"}) {
            const Json shape = m_shape[kind];
            if (!shape.isObject()) continue;
            const int64_t number = code - shape["code"].AsLong();
            const int64_t current = FloorDivide(m_now - WeekStart(0) - shape["endHours"].AsLong() * HOUR, WEEK) + 1;
            if (number < 0 || number >= CODES || number > current) continue;
            return kind == "tournament" ? Tournament(number) : Quest(number);
        }
        return Json();
    }

private:
    int64_t WeekStart(int64_t week) const { return m_shape["firstWeek"].AsLong() + week * WEEK; }

    /// The week of the first occurrence of a weekly kind that has not ended, or of the oldest one that the player
    /// joined and has not finished.
    int64_t Weekly(std::string_view kind) const {
        const Json shape = m_shape[kind];
        int64_t week = FloorDivide(m_now - WeekStart(0) - shape["endHours"].AsLong() * HOUR, WEEK) + 1;
        const int64_t base = shape["code"].AsLong();
        const Json everyone = m_call.store.Document("eventPlayers");
        for (const auto& [code, players] : everyone.members()) {
            const int64_t number = std::strtoll(code.c_str(), nullptr, 10) - base;
            const Json mine = players[m_call.user];
            if (number >= 0 && number < CODES && number < week && mine.Has("score") && !mine["finished"].AsBool())
                week = number;
        }
        return week;
    }

    /// An occurrence's code, and its dates by the shape's hours from `start`, the beginning of its week.
    Json Dated(const Json& shape, int64_t week, int64_t start) const {
        const auto at = [&](std::string_view key) { return start + shape[key].AsLong() * HOUR; };
        return Json::Object({{"code", shape["code"].AsLong() + week},
                             {"teaserTimestamp", at("teaserHours")},
                             {"startTimestamp", at("startHours")},
                             {"endTimestamp", at("endHours")}});
    }

    /// How far the event has come, from 0 to 1.
    double Elapsed(const Json& event, std::string_view end = "endTimestamp") const {
        const double start = event["startTimestamp"].AsDouble();
        const double length = std::max(event[end].AsDouble() - start, 1.0);
        return std::clamp((static_cast<double>(m_now) - start) / length, 0.0, 1.0);
    }

    /// The level at which a rival flies a dragon of the content's list: `at`, from 0 to 1, of the way from the first
    /// of the levels that the list gives it to the last.
    static int64_t LevelOf(const Json& flown, double at) {
        const int64_t lowest = flown["levels"][0].AsLong();
        const int64_t highest = flown["levels"][1].AsLong(lowest);
        return lowest + std::llround(at * static_cast<double>(highest - lowest));
    }

    /// The invented players, whose scores grow towards `best` as the event goes on, each at a pace of their own.
    Json Rivals(const Json& event, int64_t best, std::string_view end = "endTimestamp") const {
        const Json shape = m_shape["rivals"];
        const double opening = shape["opening"].AsDouble();
        const double grown = opening + (1 - opening) * std::pow(Elapsed(event, end), shape["growth"].AsDouble(1));
        const int64_t code = event["code"].AsLong(event["startTimestamp"].AsLong());
        Json rivals = Json::Array();
        int64_t number = 0;
        for (const Json& name : shape["names"].items()) {
            const double strength = 0.1 + 0.9 * Chance(code, number);
            const double pace = 0.7 + 0.6 * Chance(number, code);
            const Json& flown = Pick(shape["dragons"], code + number);
            const std::string dragon = flown["dragon"].AsString();
            // Each in its dragon's first skin, which every dragon has, so that its picture shows as a player's does.
            const Json build = Json::Object(
                {{"dragon", dragon},
                 {"skin", dragon + "_0"},
                 {"level", LevelOf(flown, Chance(code, -number))},
                 {"stats", Json::Object({{"health", number % 4}, {"speed", (number + 1) % 4}, {"energy", code % 4}})},
                 {"pets", Json::Array({Pick(shape["pets"], number * 3 + code)})}});
            const double score = static_cast<double>(best) * strength * std::min(grown * pace, 1.0);
            rivals.Add(Json::Object({{"name", name}, {"score", std::llround(score)}, {"build", build}}));
            ++number;
        }
        return rivals;
    }

    /// A league's invented players. At the close their scores stand on a fixed ladder around the league's
    /// "rivalScore", a good run in that league: from "weakest" to "strongest" times it, most of them below it and a
    /// few above, so that a player's good run is promoted and an ordinary one is not. Each rival's step on the ladder,
    /// its pace and its dragon are its own for the season; the stronger fly the league's bigger dragons, at higher
    /// levels, each within the levels that the league gives that dragon. A rival reaches its score by the close, the
    /// faster ones sooner.
    Json LeagueRivals(const Json& season, const Json& league, int64_t order) const {
        const Json shape = m_shape["rivals"];
        const Json ladder = m_shape["season"]["rivals"];
        const Json dragons = league["rivalDragons"];
        const double opening = shape["opening"].AsDouble();
        const double grown =
            opening + (1 - opening) * std::pow(Elapsed(season, "closeTimestamp"), shape["growth"].AsDouble(1));
        const int64_t code = season["startTimestamp"].AsLong() + order * 7919;
        const auto count = static_cast<int64_t>(shape["names"].size());

        // The steps of the ladder, dealt out to the rivals in an order of the season's own.
        std::vector<int64_t> steps(static_cast<size_t>(count));
        for (int64_t number = 0; number < count; ++number) steps[static_cast<size_t>(number)] = number;
        std::ranges::sort(steps, {}, [&](int64_t number) { return Chance(code, number + 1000); });

        const double weakest = ladder["weakest"].AsDouble(0.2);
        const double strongest = ladder["strongest"].AsDouble(1.4);
        const double curve = ladder["curve"].AsDouble(1);
        Json rivals = Json::Array();
        for (int64_t number = 0; number < count; ++number) {
            const double place =
                (static_cast<double>(steps[static_cast<size_t>(number)]) + 0.5) / static_cast<double>(count);
            const double strength =
                (weakest + (strongest - weakest) * std::pow(place, curve)) * (0.97 + 0.06 * Chance(number, code));
            const double pace = 1 + 0.6 * Chance(code, -number - 1);
            const double score = league["rivalScore"].AsDouble() * strength * std::min(grown * pace, 1.0);

            const auto near = [&](double spread, int64_t salt) {
                return std::clamp(place + (Chance(code + salt, number) - 0.5) * spread, 0.0, 1.0);
            };
            const Json flown =
                dragons.items().empty()
                    ? Pick(shape["dragons"], code + number)
                    : dragons.items()[std::min(static_cast<size_t>(near(0.4, 1) * dragons.size()), dragons.size() - 1)];
            const std::string dragon = flown["dragon"].AsString();
            const int64_t level = LevelOf(flown, near(0.3, 2));
            // Each in its dragon's first skin, which every dragon has, so that its picture shows as a player's does.
            const Json build = Json::Object(
                {{"dragon", dragon},
                 {"skin", dragon + "_0"},
                 {"level", level},
                 {"stats", Json::Object({{"health", number % 4}, {"speed", (number + 1) % 4}, {"energy", code % 4}})},
                 {"pets", Json::Array({Pick(shape["pets"], number * 3 + code)})}});
            rivals.Add(
                Json::Object({{"name", shape["names"][number]}, {"score", std::llround(score)}, {"build", build}}));
        }
        return rivals;
    }

    Json Tournament(int64_t week) const {
        const Json shape = m_shape["tournament"];
        const Json variant = Pick(shape["variants"], week);
        Json event = Dated(shape, week, WeekStart(week));
        for (const std::string_view key : {"refund", "entrance", "rewards"}) event.Set(key, shape[key].Clone());
        for (const std::string_view key : {"name", "goal", "build", "mods"}) event.Set(key, variant[key].Clone());
        return event.Set("rivals", Rivals(event, variant["rivalScore"].AsLong()));
    }

    Json Quest(int64_t week) const {
        const Json shape = m_shape["quest"];
        const Json variant = Pick(shape["variants"], week);
        Json event = Dated(shape, week, WeekStart(week));
        event.Set("rewards", shape["rewards"].Clone())
            .Set("name", variant["name"])
            .Set("goal", variant["goal"].Clone());
        const double share = shape["communityShare"].AsDouble() * variant["goal"]["amount"].AsDouble();
        return event.Set("communityScore", std::llround(share * Elapsed(event)));
    }

    /// The passive events take their turns, each for "lengthHours" of every "everyHours". A player never joins one.
    Json Passive() const {
        const Json shape = m_shape["passive"];
        const int64_t every = std::max<int64_t>(shape["everyHours"].AsLong(), 1) * HOUR;
        const int64_t length = shape["lengthHours"].AsLong() * HOUR;
        const int64_t number = FloorDivide(m_now - WeekStart(0) - length, every) + 1;
        const int64_t start = WeekStart(0) + number * every;
        const Json variant = Pick(shape["variants"], number);
        return Json::Object({{"code", shape["code"].AsLong() + number},
                             {"name", variant["name"]},
                             {"mods", variant["mods"].Clone()},
                             {"teaserTimestamp", start},
                             {"startTimestamp", start},
                             {"endTimestamp", start + length}});
    }

    /// This week's season, or an older one that the player scored in and has not finished.
    Json Season() const {
        const Json shape = m_shape["season"];
        int64_t week = FloorDivide(m_now - WeekStart(0), WEEK);
        const Json mine = m_call.store.Document("leaguePlayers")[m_call.user];
        const int64_t joined = FloorDivide(mine["season"].AsLong() - WeekStart(0), WEEK);
        if (mine.Has("score") && !mine.Has("next") && joined < week) week = joined;

        const int64_t start = WeekStart(week);
        const auto at = [&](std::string_view key) { return start + shape[key].AsLong() * HOUR; };
        Json season = Json::Object({{"startTimestamp", start},
                                    {"closeTimestamp", at("closeHours")},
                                    {"extraTimeTimestamp", at("extraTimeHours")},
                                    {"endTimestamp", at("endHours")}});
        for (const std::string_view key : {"promoteRange", "demoteRange"}) season.Set(key, shape[key].Clone());
        // Each league has rivals of its own, stronger the higher it stands.
        Json leagues = Json::Array();
        int64_t order = 0;
        for (const Json& league : shape["leagues"].items()) {
            Json served = league.Clone();
            served.Remove("rivalScore");
            served.Remove("rivalDragons");
            leagues.Add(served.Set("rivals", LeagueRivals(season, league, order++)));
        }
        return season.Set("leagues", leagues);
    }

    /// The China edition's events, in unix seconds: a daily one from today's midnight, universal time, and a weekly one
    /// for this week, whose id names the week so that each week's progress starts afresh.
    Json ChinaEvents() const {
        Json events = Json::Array();
        const int64_t week = FloorDivide(m_now - WeekStart(0), WEEK);
        for (const Json& shape : m_shape["chinaEvents"].items()) {
            Json event = shape.Clone();
            const bool daily = shape["eventDailyReset"].AsBool();
            const int64_t start =
                daily ? WeekStart(0) + FloorDivide(m_now - WeekStart(0), 24 * HOUR) * 24 * HOUR : WeekStart(week);
            const int64_t length = daily ? 24 * HOUR : WEEK;
            if (!daily) event.Set("eventID", shape["eventID"].AsString() + "_" + std::to_string(week));
            events.Add(event.Set("eventStart", start / 1000).Set("eventEnd", (start + length) / 1000 - 1));
        }
        return events;
    }

    /// The China edition's limited activity of this week, in unix seconds as its activity server gives it.
    Json Activity() const {
        const Json shape = m_shape["activity"];
        const int64_t start = WeekStart(FloorDivide(m_now - WeekStart(0), WEEK));
        const auto at = [&](std::string_view key) { return (start + shape[key].AsLong() * HOUR) / 1000; };
        return Json::Object({{"GV_activity_kind", shape["kind"].AsLong()},
                             {"GV_activity_startTime", at("startHours")},
                             {"GV_activity_endTime", at("endHours")},
                             {"GV_activity_deadline", at("deadlineHours")}});
    }

    /// The operator's standing change of the rules, for "lengthWeeks" of every "everyWeeks": a rule's text "$start" or
    /// "$end" becomes the Unix seconds at which the change begins or ends.
    Json Customiser() const {
        const Json shape = m_shape["customiser"];
        const int64_t every = std::max<int64_t>(shape["everyWeeks"].AsLong(), 1) * WEEK;
        const int64_t length = shape["lengthWeeks"].AsLong() * WEEK;
        const int64_t number = FloorDivide(m_now - WeekStart(0), every);
        const int64_t start = WeekStart(0) + number * every;
        const int64_t end = start + length;
        Json customisations = Json::Array();
        if (m_now < end) {
            const Json rules = Dates(shape["rules"], start / 1000, end / 1000);
            customisations.Add(Json::Object({{"code", shape["code"].AsLong() + number},
                                             {"startDate", start},
                                             {"endDate", end},
                                             {"content", Json::Object({{"rules", rules}})}}));
        }
        // The game asks again once the change has ended, or when the next one begins.
        return Json::Object({{"ttl", Json::Object({{"endDate", m_now < end ? end : start + every}})},
                             {"customizations", customisations}});
    }

    static Json Dates(const Json& rules, int64_t start, int64_t end) {
        if (rules.isText() && (rules.text() == "$start" || rules.text() == "$end"))
            return Json(std::to_string(rules.text() == "$start" ? start : end));
        if (!rules.isObject()) return rules.Clone();
        Json dated = Json::Object();
        for (const auto& [key, value] : rules.members()) dated.Set(key, Dates(value, start, end));
        return dated;
    }

    Call& m_call;
    const Json m_shape;
    const int64_t m_now;
};

}  // namespace

Json Calendar(Call& call) {
    const std::optional<std::string> text = call.ReadData("Servers/calendar.json");
    const Json shape = text ? Json::Parse(*text) : Json();
    return shape.isObject() ? Occurrences(call, shape).Serve() : Json::Object();
}

Json CalendarOccurrence(Call& call, int64_t code) {
    if (!call.calendar) return Json();
    const std::optional<std::string> text = call.ReadData("Servers/calendar.json");
    const Json shape = text ? Json::Parse(*text) : Json();
    return shape.isObject() ? Occurrences(call, shape).Occurrence(code) : Json();
}

}  // namespace standin
