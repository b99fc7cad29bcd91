/*
 * Reads the events of a clip from their written form and gives them sorted by time.
 */
#include "engine/animation/ClipEvent.h"

#include "engine/reflect/DataForm.h"

namespace engine {

std::optional<float> ParseTime(std::string_view text) {
    float time = 0.f;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), time);
    // from_chars also accepts "inf" and "nan", which isfinite refuses, and it stops at the first
    // letter that does not fit, so "1.5s" fails the test of the end.
    if (error != std::errc() || end != text.end() || !std::isfinite(time) || time < 0.f) return {};
    return time;
}

std::vector<ClipEvent> ClipEvent::LoadAll(const Json& events, LoadContext& context) {
    std::vector<ClipEvent> loaded;
    if (events.isNone() || !detail::ExpectMap(events, context)) return loaded;

    for (const auto& [label, calls] : events.members()) {
        const std::optional<float> time = label == "start" ? 0.f : label == "end" ? END : ParseTime(label);
        if (!time) {
            context.Error(calls, fmt::format("'{}' is not a time, start or end", label));
            continue;
        }
        std::vector<std::string> texts;
        LoadValue(texts, calls, context);
        for (const std::string& text : texts) {
            ClipEvent& event = loaded.emplace_back(*time, text.substr(0, text.find(' ')));
            if (event.method.size() == text.size()) continue;
            const std::string argument = text.substr(event.method.size() + 1);
            event.argument = Json::Parse(argument);
            // "SetSpeed 2" passes the number 2, while an argument that gives no Json, such as a
            // bare word, is passed as plain text.
            if (event.argument.isNone()) event.argument = argument;
        }
    }
    // END is infinite and therefore sorts last; events of the same time keep their written order.
    std::ranges::stable_sort(loaded, {}, &ClipEvent::time);
    return loaded;
}

}  // namespace engine
