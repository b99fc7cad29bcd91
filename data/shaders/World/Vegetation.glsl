// Grass, reeds and ferns: shaded as the ground, and bent from the foot up. They sway a little in the air of the
// level, and lean after a boosting dragon by `_WindDiplacement` (-1 to 1, towards +x when above 0). At low detail
// they stand still in the air and only lean.
#pragma name Gorvland/Vegetation
#pragma cull off
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
uniform float _Height = 1;            // world units from the foot to the tip
uniform float _WindDiplacement = 0;
uniform float _Sway = 0.06;           // of the height, at the tip
varying vec3 v_color;

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 foot = u_model[3].xyz;
    float height = max(_Height, 0.01);
    float up = clamp((world.y - foot.y) / height, 0.0, 1.0);
    float bend = up * up;
#ifdef LOW_DETAIL_ON
    float sway = 0.0;
#else
    float sway = sin(u_time.x * 1.7 + foot.x * 0.6 + foot.z) * _Sway;
#endif
    float lean = (_WindDiplacement * 0.6 + sway) * height * bend;
    world.x += lean;
    world.y -= abs(lean) * 0.35 * up;  // a stalk keeps its length as it leans
    float facing = SunFacing(normalize(mat3(u_model) * a_normal));
    vec4 haze = HazeAt(world);
    v_color = mix(InLight(a_color * _Tint, smoothstep(-0.3, 0.85, abs(facing))), haze.rgb, haze.a);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
