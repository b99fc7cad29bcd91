// Rays of light fanning out from the middle of a particle, in its saturated colour at the heart and its basic colour
// towards the tips, added to what lies behind.
#pragma name Godrays
#pragma queue Transparent
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform vec4 _BasicColor = vec4(1.0, 0.86, 0.5, 1.0);
uniform vec4 _SaturatedColor = vec4(1.0, 0.74, 0.2, 1.0);
uniform float _Rays = 12.0;       // how many round the circle
uniform float _Sharpness = 5.0;   // the larger, the narrower each ray
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
#include "include/ColoredVertex"

#pragma fragment
void main() {
    vec2 offset = v_uv * 2.0 - 1.0;
    float reach = min(length(offset), 1.0);
    float fade = 1.0 - reach;
    float ray = pow(0.5 + 0.5 * cos(atan(offset.y, offset.x) * _Rays), _Sharpness);
    float light = (ray * fade + 0.5 * fade * fade * fade) * v_color.a;
    vec3 color = mix(_SaturatedColor.rgb * _SaturatedColor.a, _BasicColor.rgb * _BasicColor.a, reach) * v_color.rgb;
    o_color = vec4(color * light, 0.0);
}
