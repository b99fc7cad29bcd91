// A lava rock of the boss's arena: shaded as the ground, with cracks (where its alpha is low) that glow in
// `_InnerLightColor` by `_InnerLightAdd`, which code raises while the rock can be broken and lowers after. While it
// glows the glow throbs, brighter and dimmer about once a second, so that a rock to ram catches the eye.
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
    // Cold cracks are dark embers; only a rock that glows shows molten ones.
    float lit01 = clamp(_InnerLightAdd, 0.0, 1.0);
    color.rgb = mix(color.rgb, color.rgb * vec3(0.28, 0.2, 0.22), (1.0 - color.a) * (1.0 - lit01));
    float throb = 0.8 + 0.2 * sin(u_time.x * 6.0 + world.x * 0.5);
    float glow = (1.0 - color.a) * _InnerLightAdd * throb;
    float brightness = dot(color.rgb, vec3(0.3, 0.6, 0.1));
    vec3 lit = InLight(color, smoothstep(-0.3, 0.85, facing));
    lit = mix(lit, _InnerLightColor.rgb * (0.55 + brightness), glow * 0.85);
    // At the height of each throb the cracks run from orange to yellow heat.
    lit = mix(lit, vec3(1.0, 0.82, 0.24), glow * (throb - 0.6) * 0.9);
    lit += _InnerLightColor.rgb * (glow * 0.35 * EdgeOn(world, normal));
    // The whole rock warms a little with its cracks, as if lit from within.
    lit += _InnerLightColor.rgb * (_InnerLightAdd * throb * 0.12);
    vec4 haze = HazeAt(world);
    v_color = mix(lit, haze.rgb, haze.a);
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
