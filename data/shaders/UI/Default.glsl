#pragma name UI/Default
#pragma keywords CUTOUT
#pragma picture _MainTex npot wide pot
#pragma queue Transparent
#pragma blend alpha
#pragma cull off
#pragma depth_write off
#pragma depth_test off

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1, 1, 1, 1);
varying vec2 v_uv;
varying vec4 v_color;

#pragma vertex
#include "include/TintedVertex"

#pragma fragment
void main() {
    vec4 texel = texture(_MainTex, v_uv);
#ifdef CUTOUT
    if (texel.a < 0.5) discard;
#endif
    o_color = texel * v_color;
}
