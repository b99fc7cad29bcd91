#pragma name UI/ColorFX
#pragma keywords RAMP
#pragma picture _MainTex npot pot
#pragma queue Transparent
#pragma blend alpha
#pragma cull off
#pragma depth_write off
#pragma depth_test off
#include "include/ColorFX"

uniform sampler2D _MainTex = white;
uniform sampler2D _ColorRampTex = white;
uniform float _ColorRampEnabled = 0;
varying vec2 v_uv;
varying vec4 v_color;

#pragma vertex
#include "include/ColoredVertex"

#pragma fragment
void main() {
    vec4 texel = texture(_MainTex, v_uv);
#ifdef RAMP
    vec3 ramped = texture(_ColorRampTex, vec2(clamp(Luminance(texel.rgb), 0.01, 0.99), 0.5)).rgb;
    texel.rgb = mix(texel.rgb, ramped, _ColorRampEnabled);
#endif
    o_color = Recolored(texel * v_color);
}
