#pragma once

#include <functional>

namespace engine {

class Trackable;

/// Every `Trackable` that is alive in the process. Main thread only, where objects are made whole and freed whole.
namespace LiveObjects {

/// Holds the table of lives meanwhile: `visitor` may read an object, and must not make or free one.
void Visit(const std::function<void(Trackable&)>& visitor);

}  // namespace LiveObjects

}  // namespace engine
