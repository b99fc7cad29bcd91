// Vertex colour, times a colour, times a texture if TEXTURE is on.
#pragma name Unlit
#pragma keywords TEXTURE

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1);
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
#include "include/TintedVertex"

#pragma fragment
void main() {
    o_color = v_color;
#ifdef TEXTURE
    o_color *= texture(_MainTex, v_uv);
#endif
}
