// Lays the halo of the lock mask over the menu's picture, around the locked dragons but not over them.
#pragma name Gorvland/Lock effect
#pragma depth_test off
#pragma depth_write off

uniform sampler2D _MainTex = black;
uniform sampler2D _Lock = black;
uniform vec4 _GlowColor = vec4(0.62, 0.42, 1.0, 0.85);
varying vec2 v_uv;

#pragma vertex
#include "include/FullScreen"

#pragma fragment
void main() {
    vec4 picture = texture(_MainTex, v_uv);
    vec4 mask = texture(_Lock, v_uv);
    float halo = mask.r * (1.0 - mask.g);
    o_color = vec4(mix(picture.rgb, _GlowColor.rgb, halo * _GlowColor.a), 1.0);
}
