// Molten rock: it lights itself, crusts over where it cools and glows in slow veins that flow along the pool.
// The vertex's colour is the crust; `_HotColor` the molten rock under it.
#pragma name Gorvland/Lava
#include "include/Painted"

uniform vec4 _HotColor = vec4(1, 0.62, 0.16, 1);
uniform vec4 _GlowColor = vec4(1, 0.9, 0.45, 1);
uniform float _Flow = 0.4;  // how fast the veins move, world units a second
varying vec3 v_color;

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float t = u_time.x * _Flow;
    float veins = sin(world.x * 1.9 + t * 2.0) * sin(world.z * 2.3 - t * 1.3) + 0.5 * sin((world.x + world.z) * 3.1 + t);
    float molten = smoothstep(-0.2, 0.9, veins) * (1.0 - a_color.a * 0.6);
    vec3 color = mix(a_color.rgb, _HotColor.rgb, molten);
    color = mix(color, _GlowColor.rgb, smoothstep(1.0, 1.4, veins) * 0.8);
    vec4 haze = HazeAt(world);
    v_color = mix(color, haze.rgb, haze.a * 0.5);  // it shines through the murk
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
