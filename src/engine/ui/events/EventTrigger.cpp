/*
 * Describes the trigger's five events by name to the reflection system.
 */
#include "engine/ui/events/EventTrigger.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(EventTrigger, onDown, onUp, onClick, onEnter, onExit)

}  // namespace engine
