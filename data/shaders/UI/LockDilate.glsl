// One pass that widens the lock mask. Red spreads outwards, fading by the decay at each pass; green keeps the shape
// itself, so that the halo can be told from what casts it.
#pragma name Gorvland/Lock dilate
#pragma depth_test off
#pragma depth_write off

uniform sampler2D _MainTex = black;
uniform vec4 _TexelSize = vec4(0.001, 0.001, 1000.0, 1000.0);  // 1 / width, 1 / height, width, height
uniform float _DilateDecay = 0.9;
uniform float _Spread = 2.0;  // texels between a pixel and the neighbours it takes from
varying vec2 v_uv;

#pragma vertex
#include "include/FullScreen"

#pragma fragment
void main() {
    vec4 here = texture(_MainTex, v_uv);
    vec2 dx = vec2(_TexelSize.x * _Spread, 0.0);
    vec2 dy = vec2(0.0, _TexelSize.y * _Spread);
    float near = max(max(texture(_MainTex, v_uv + dx).r, texture(_MainTex, v_uv - dx).r),
                     max(texture(_MainTex, v_uv + dy).r, texture(_MainTex, v_uv - dy).r));
    o_color = vec4(max(here.r, near * _DilateDecay), here.g, 0.0, 1.0);
}
