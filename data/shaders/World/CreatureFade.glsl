// What is left of a creature: shaded as it was, but drawn see-through, so that under TINT the alpha of _Tint fades it.
#define FADES
#include "World/Creature"
#pragma name Gorvland/CreatureFade
#pragma queue Transparent
#pragma blend alpha
