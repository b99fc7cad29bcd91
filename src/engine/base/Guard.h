#pragma once

#include "engine/base/Trackable.h"

namespace engine {

/// Logs `error` under the name of `culprit`, which may be none.
void ReportError(const Trackable* culprit, const std::exception& error);

/// Runs one callback. What it throws is logged and goes no further.
template <class F>
void Guard(const Trackable* culprit, F&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        ReportError(culprit, error);
    }
}

}  // namespace engine
