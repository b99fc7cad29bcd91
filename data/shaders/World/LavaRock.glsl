// A lava rock of the boss's arena: shaded as the ground, with cracks (where its alpha is low) that glow in
// `_InnerLightColor` by `_InnerLightAdd`, which code raises while the rock can be broken and lowers after.
#pragma name Gorvland/LavaRock
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
uniform vec4 _InnerLightColor = vec4(1, 0.42, 0.12, 1);
uniform float _InnerLightAdd = 1.0;  // how strongly it glows now, faded by code
varying vec3 v_color;

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 normal = normalize(mat3(u_model) * a_normal);
    float facing = SunFacing(normal);
    vec4 color = a_color * _Tint;
    float glow = (1.0 - color.a) * _InnerLightAdd;
    float brightness = dot(color.rgb, vec3(0.3, 0.6, 0.1));
    vec3 lit = InLight(color, smoothstep(-0.3, 0.85, facing));
    lit = mix(lit, _InnerLightColor.rgb * (0.55 + brightness), glow * 0.85);
    lit += _InnerLightColor.rgb * (glow * 0.35 * EdgeOn(world, normal));
    vec4 haze = HazeAt(world);
    v_color = mix(lit, haze.rgb, haze.a);
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
