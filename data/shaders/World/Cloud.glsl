// Clouds keep their own colours, whatever the sun does, and sway on the spot.
#pragma name Gorvland/Cloud

uniform vec4 _Tint = vec4(1);
uniform float _HazeShare = 0.35;
varying vec3 v_color;

#pragma vertex
#include "include/CloudDrift"
#include "include/Haze"

void main() {
    vec3 world = DriftedWorld(a_position);
    vec4 haze = HazeAt(world);
    v_color = mix(a_color.rgb * _Tint.rgb, haze.rgb, haze.a * _HazeShare);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
