// The clouds over the boss's arena: of one colour, `_BackgroundColor`, lit on top and dark underneath by the shade
// baked into their vertices, and swaying on the spot. The fireball rain's listener blends the colour.
#pragma name Gorvland/BossCloud

uniform vec4 _BackgroundColor = vec4(0.23, 0.13, 0.28, 1);
varying vec3 v_color;

#pragma vertex
#include "include/CloudDrift"

void main() {
    vec3 world = DriftedWorld(a_position);
    float shade = dot(a_color.rgb, vec3(0.3, 0.59, 0.11));
    v_color = _BackgroundColor.rgb * (0.35 + 1.05 * shade * shade);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
