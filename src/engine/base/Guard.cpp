/*
 * Writes an exception's text to the error log, led by the culprit's debug name if there is one.
 */
#include "engine/base/Guard.h"

#include "engine/base/Log.h"

namespace engine {

void ReportError(const Trackable* culprit, const std::exception& error) {
    if (culprit) {
        Log::Error("{}: {}", culprit->DebugName(), error.what());
    } else {
        Log::Error("{}", error.what());
    }
}

}  // namespace engine
