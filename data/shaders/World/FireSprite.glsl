// The flames of a burning spot: soft glowing discs whose strength _Power grows from 0 to 6 as the fire takes hold.
#pragma name Gorvland/FireSprite
#pragma queue Transparent
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform vec4 _TintColor = vec4(1);
uniform float _Power = 6;
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
void main() {
    float strength = clamp(_Power / 6.0, 0.0, 1.0);
    vec4 color = a_color * _TintColor;
    v_color = vec4(color.rgb, 0.0) * color.a * strength;
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
#include "include/SoftDisc"

void main() {
    o_color = v_color * SoftDisc(v_uv, 1.0);
}
