// The pieces of something broken: shaded as the ground and props, drawn see-through, faded by the alpha of _Tint.
#define FADES
#include "World/Ground"
#pragma name Gorvland/Debris
#pragma keywords TINT
#pragma warm_in_runs TINT
#pragma queue Transparent
#pragma blend alpha
