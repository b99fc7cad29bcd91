// The boss's sky: a wall far behind the arena, from `_DownColor` at its foot to `_UpColor` at its top, with a moon of
// `_MoonColor` and its halo. The fireball rain's listener blends all three.
// At low detail the moon has no halo.
#pragma name Gorvland/BossSky
#include "include/Detail"

uniform vec4 _UpColor = vec4(0.16, 0.05, 0.22, 1);
uniform vec4 _DownColor = vec4(0.42, 0.08, 0.12, 1);
uniform vec4 _MoonColor = vec4(0.95, 0.78, 0.9, 1);
uniform vec4 _MoonPos = vec4(0.72, 0.74, 0.05, 0);  // its middle in the wall's share, and its radius
varying vec2 v_uv;

#pragma vertex
void main() {
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    float up = smoothstep(0.0, 1.0, v_uv.y);
    vec3 color = mix(_DownColor.rgb, _UpColor.rgb, up);
    vec2 fromMoon = (v_uv - _MoonPos.xy) * vec2(2.0, 1.0);
    float d = length(fromMoon) / max(_MoonPos.z, 0.0001);
    float disc = clamp((1.0 - d) * 8.0, 0.0, 1.0);
#ifdef LOW_DETAIL_ON
    color = mix(color, _MoonColor.rgb, disc);
#else
    float halo = 0.35 / (1.0 + d * d * 2.0);
    color = mix(color, _MoonColor.rgb, max(disc, halo * _MoonColor.a));
#endif
    o_color = vec4(color, 1.0);
}
