// A ring to fly through: painted like the world, it glows as "_EmissivePower" rises, and with TINT it fades by the
// alpha of "_Tint".
#pragma name Gorvland/Ring
#pragma keywords TINT
#pragma warm_in_runs TINT
#pragma blend alpha
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
uniform float _EmissivePower = 0;  // 0 painted, 1 and above its own colour, brighter
varying vec4 v_shaded;  // alpha: how it faces the sun
varying vec3 v_lit;

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 normal = normalize(mat3(u_model) * a_normal);
    vec4 haze = HazeAt(world);
    vec3 glow = a_color.rgb * (0.6 + 0.4 * _EmissivePower);
    vec3 shade = mix(InLight(a_color, 0.0), glow, min(_EmissivePower, 1.0));
    vec3 light = mix(InLight(a_color, 1.0), glow, min(_EmissivePower, 1.0));
    v_shaded = vec4(mix(shade, haze.rgb, haze.a), dot(normal, u_sunDirection));
    v_lit = mix(light, haze.rgb, haze.a);
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    float alpha = 1.0;
#ifdef TINT
    alpha = _Tint.a;
#endif
    o_color = vec4(mix(v_shaded.rgb, v_lit, SunSteps(v_shaded.a)), alpha);
}
