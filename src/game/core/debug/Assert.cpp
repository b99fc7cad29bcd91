/*
 * Funnels the assertion variants into one helper that logs on failure and hands the condition
 * back. The variants differ in their message prefix and in whether they return the result, so even
 * Fatal lets execution continue. The remaining functions report exceptions and format numbers for
 * debug text.
 */
#include "game/core/debug/Assert.h"

#include "engine/base/Guard.h"
#include "engine/base/Log.h"

namespace game {
namespace {

bool Check(bool condition, std::string_view prefix, std::string_view message, const Trackable* context,
           std::source_location place) {
    if (condition) return true;
    // The object line appears only when a context was given.
    Log::Error("{}{}\nFilename: {}\nMethod: {}\nLine: {}{}", prefix, message, place.file_name(), place.function_name(),
               place.line(), context ? "\nObject: " + context->DebugName() : "");
    return false;
}

}  // namespace

void ZEKT::Assert::Warn(bool condition, std::string_view message, const Trackable* context, Place place) {
    Check(condition, "Assertion :: ", message, context, place);
}

bool ZEKT::Assert::Expect(bool condition, std::string_view message, const Trackable* context, Place place) {
    return Check(condition, "Expect :: ", message, context, place);
}

void ZEKT::Assert::Fatal(bool condition, std::string_view message, const Trackable* context, Place place) {
    Check(condition, "Fatal :: ", message, context, place);
}

bool DebugUtils::Assert(bool condition, std::string_view message, const Trackable* context, Place place) {
    return Check(condition, "ASSERT! ", message, context, place);
}

// Passes place on explicitly; left to its default, it would name this line instead of the
// caller's.
bool DebugUtils::SoftAssert(bool condition, std::string_view message, const Trackable* context, Place place) {
    return Assert(condition, message, context, place);
}

void DebugUtils::LogException(const std::exception& error, const Trackable* context) {
    ReportError(context, error);
}

std::string DebugUtils::FloatToString(float value) {
    // Held in 64 bits so that std::abs can negate even the lowest 32-bit integer.
    const int64_t whole = Math::ToInt(value);
    // The sign is written apart so that the padding counts digits only: 12.7 gives "0012" and -5.2
    // gives "-0005", where padding -5 directly would give "-005".
    return fmt::format("{}{:04}", whole < 0 ? "-" : "", std::abs(whole));
}

std::string DebugUtils::RectToString(const Rect& rect) {
    return fmt::format("{}, {}", FloatToString(rect.xMin()), FloatToString(rect.xMax()));
}

}  // namespace game
