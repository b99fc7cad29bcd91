// A body of water seen from the side, for the model world/water: its object's origin lies in the surface.
// The far pane is solid, the surface glints, and the near pane is clear, under a rippling line of foam.
#pragma name Gorvland/Water
#pragma queue Transparent
#pragma blend alpha
#pragma depth_write off

uniform vec4 _Color = vec4(0.25, 0.76, 0.86, 0.1);
uniform vec4 _DeepColor = vec4(0.08, 0.45, 0.68, 0.2);
uniform vec4 _SurfaceColor = vec4(0.3, 0.76, 0.88, 0.9);
uniform vec4 _FoamColor = vec4(0.94, 1, 1, 0.95);
uniform float _Depth = 6;  // at which it has its deep colour
varying vec3 v_place;      // x and z in the world, y below the surface
varying vec2 v_face;       // 1 in x on the surface, in y on the far pane

#pragma vertex
void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float surface = step(0.5, abs(a_normal.y));
    v_place = vec3(world.x, u_model[3].y - world.y, world.z);
    v_face = vec2(surface, step(0.5, a_position.z) * (1.0 - surface));
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
// Much like a sine of period 1, and far cheaper.
float Wave(float x) {
    float ramp = abs(fract(x) * 2.0 - 1.0);
    return ramp * ramp * (6.0 - 4.0 * ramp) - 1.0;
}

void main() {
    float ripple = Wave(v_place.x * 0.55 + u_time.x * 0.35) + Wave(v_place.x * 0.23 - u_time.x * 0.25);
    vec4 pane = mix(_Color, _DeepColor, min(v_place.y / _Depth, 1.0));
    pane.a = max(pane.a, v_face.y);
    pane = mix(pane, _FoamColor, clamp((0.13 + ripple * 0.03 - v_place.y) * 40.0, 0.0, 1.0) * (1.0 - v_face.y));

    float glint = Wave(v_place.z * 0.6) * Wave(v_place.x * 0.33 + v_place.z * 0.21 + u_time.x * 0.12) + ripple * 0.1;
    vec4 surface = mix(_SurfaceColor, _FoamColor, clamp(glint * 5.0 - 3.6, 0.0, 0.8));
    o_color = mix(pane, surface, v_face.x);
}
