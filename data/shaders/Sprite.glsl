// A see-through texture, times vertex colour and a colour.
#pragma name Sprite
#pragma picture _MainTex npot
#pragma queue Transparent
#pragma blend alpha
#pragma depth_write off
#pragma cull off

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1);
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
#include "include/TintedVertex"

#pragma fragment
void main() {
    o_color = texture(_MainTex, v_uv) * v_color;
}
