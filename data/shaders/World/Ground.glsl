// Ground, props and backdrops. They fill the screen, so all the work is done for each vertex; at high detail the
// ground near the plane of play also shows the grain of its paint, which fades into the haze and the distance.
#pragma name Gorvland/Ground
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
varying vec3 v_color;
#ifdef HI_DETAIL_ON
varying vec3 v_grain;  // where it is on the plane, and how strongly it shows
#endif
#ifdef FADES
#define TINT_RGB vec4(_Tint.rgb, 1.0)
#else
#define TINT_RGB _Tint
#endif

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float facing = SunFacing(normalize(mat3(u_model) * a_normal));
    vec4 haze = HazeAt(world);
    v_color = mix(InLight(a_color * TINT_RGB, smoothstep(-0.3, 0.85, facing)), haze.rgb, haze.a);
#ifdef HI_DETAIL_ON
    v_grain = vec3(world.x * 1.6 + world.z * 0.7, world.y * 1.6, (1.0 - haze.a) * (1.0 - smoothstep(20.0, 90.0, world.z)));
#endif
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    vec3 color = v_color;
#ifdef HI_DETAIL_ON
    color *= 1.0 + v_grain.z * (0.08 * Grain(v_grain.xy) + 0.04 * Grain(v_grain.xy * 3.7));
#endif
#ifdef FADES
    o_color = vec4(color, _Tint.a);
#else
    o_color = vec4(color, 1.0);
#endif
}
