// Ground, props and backdrops. They fill the screen, so all the work is done for each vertex.
#pragma name Gorvland/Ground
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
varying vec3 v_color;
#ifdef FADES
#define TINT_RGB vec4(_Tint.rgb, 1.0)
#else
#define TINT_RGB _Tint
#endif

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float facing = dot(normalize(mat3(u_model) * a_normal), u_sunDirection);
    vec4 haze = HazeAt(world);
    v_color = mix(InLight(a_color * TINT_RGB, smoothstep(-0.3, 0.85, facing)), haze.rgb, haze.a);
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
#ifdef FADES
    o_color = vec4(v_color, _Tint.a);
#else
    o_color = vec4(v_color, 1.0);
#endif
}
