// The sky of a level: a blue that pales to the horizon, and a soft sun. At low detail the sun has no halo, and the blue
// pales to the horizon along the straight way, worked out for each vertex of the rows that the sky is drawn in.
#pragma name Gorvland/Sky
#include "include/Detail"
#pragma queue Background
#pragma depth_write off
#pragma tag RowsWhile LOW_DETAIL_ON

uniform vec4 _SkyColor = vec4(0.49, 0.78, 0.95, 1);
uniform vec4 _HorizonColor = vec4(1, 0.95, 0.82, 1);
uniform vec4 _GroundColor = vec4(0.75, 0.89, 0.93, 1);
uniform float _HorizonHeight = 0;
uniform vec4 _SunPos = vec4(-0.3, 0.19, 1, 0);  // the direction in which it is seen
uniform float _SunSize = 0.03;                  // its radius, in radians
#ifdef LOW_DETAIL_ON
varying vec3 v_color;  // the blue, worked out at each of the rows of the sky's quad
#else
varying float v_height;
#endif
varying vec2 v_fromSun;  // in its radii

vec3 Blue(float height) {
    float away = min(abs(height), 1.0);
    return mix(_HorizonColor.rgb, height > 0.0 ? _SkyColor.rgb : _GroundColor.rgb, away * (2.0 - away));
}

#pragma vertex
void main() {
    float height = (a_normal.y - _HorizonHeight) * 4.2;
#ifdef LOW_DETAIL_ON
    v_color = Blue(height);
#else
    v_height = height;
#endif
    v_fromSun = (a_normal.xy / max(a_normal.z, 0.001) - _SunPos.xy / _SunPos.z) / max(_SunSize, 0.0001);
    gl_Position = vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    float squared = dot(v_fromSun, v_fromSun);
#ifdef LOW_DETAIL_ON
    vec3 color = v_color;
    float sun = clamp(7.0 - 6.0 * squared, 0.0, 1.0);
#else
    vec3 color = Blue(v_height);
    float away = min(abs(v_height), 1.0);
    // Straight from cream to blue would pass through grey.
    color.gb += vec2(0.2, 0.34) * (away * (1.0 - away) * (1.0 - away)) * color.gb;
    float sun = max(clamp(7.0 - 6.0 * squared, 0.0, 1.0), 3.0 / (4.0 + squared));
#endif
    o_color = vec4(mix(color, vec3(1.0, 0.99, 0.88), sun), 1.0);
}
