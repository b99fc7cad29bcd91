// A full-screen pass that changes nothing.
#pragma name Copy
#pragma depth_test off
#pragma depth_write off

uniform sampler2D _MainTex = white;
varying vec2 v_uv;

#pragma vertex
#include "include/FullScreen"

#pragma fragment
void main() {
    o_color = texture(_MainTex, v_uv);
}
