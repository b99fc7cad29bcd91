// The night above the clouds: stars and a moon on a far layer. The stars lie in _DetailTex's cells and the moon at
// _MoonTex's place; the zw of each _ST move them, so that the layer slides a little as the dragon travels. It shows
// as the camera rises from _Fade.x to _Fade.y; it is drawn just after the sky, before all else that lets light through.
// At low detail the stars shine steadily, without twinkling.
#pragma name Gorvland/SkyLayer
#include "include/Detail"
#pragma queue 2501
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform vec4 _DetailTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _MoonTex_ST = vec4(1, 1, 0, 0);
uniform vec4 _StarColor = vec4(1, 0.97, 0.9, 1);
uniform vec4 _MoonColor = vec4(1, 0.96, 0.82, 1);
uniform vec4 _Fade = vec4(150, 185, 0, 0);
uniform float _Cells = 220.0;  // across the layer's width
uniform vec4 _Moon = vec4(0.58, 0.3, 0.008, 0.34);  // its place on the layer, its radius, and the layer's height over its width
varying vec2 v_uv;
varying float v_amount;

#pragma vertex
void main() {
    v_uv = a_uv;
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    v_amount = smoothstep(_Fade.x, _Fade.y, u_cameraPosition.y);
    // Below the fade every pixel would be discarded: outside the view, none is shaded.
    gl_Position = v_amount > 0.0 ? u_viewProjection * vec4(world, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}

#pragma fragment
void main() {
    if (v_amount <= 0.0) discard;
    vec2 moon = (v_uv * _MoonTex_ST.xy + _MoonTex_ST.zw - _Moon.xy) * vec2(1.0, _Moon.w);
    float fromMoon = length(moon) / _Moon.z;
    vec2 p = (v_uv * _DetailTex_ST.xy + _DetailTex_ST.zw) * vec2(_Cells, _Cells * _Moon.w);
    vec2 cell = floor(p);
    float seed = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    // Most of the layer is empty night, which leaves the sky as it is.
    if (seed < 0.8 && fromMoon > 8.0) discard;
    vec2 jitter = vec2(fract(seed * 7.13), fract(seed * 3.71)) - 0.5;
    float star = 1.0 - smoothstep(0.03, 0.07 + 0.06 * fract(seed * 5.3), length(fract(p) - 0.5 - jitter * 0.7));
#ifdef LOW_DETAIL_ON
    star *= step(0.8, seed) * 0.85;
#else
    star *= step(0.8, seed) * (0.7 + 0.3 * sin(u_time.y * (1.0 + 2.0 * fract(seed * 9.1)) + seed * 40.0));
#endif
    float disc = 1.0 - smoothstep(0.92, 1.0, fromMoon);
    float glow = 0.35 / (1.0 + fromMoon * fromMoon * 2.0) * (1.0 - disc);
    vec3 color = _StarColor.rgb * max(star, 0.0) * (1.0 - disc) + _MoonColor.rgb * (disc + glow);
    o_color = vec4(color, max(disc, 0.0)) * v_amount;
}
