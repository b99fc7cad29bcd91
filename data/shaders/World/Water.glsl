// A body of water seen from the side, for the model world/water: its object's origin lies in the surface.
// The far pane is solid, the surface glints, and the near pane is clear, under a rippling line of foam. A ring of foam
// runs out from where the dragon last broke the surface (_StartPosition, in the object's space, at _StartTime).
// A material that draws one part alone says which, and is spared the others' work: FAR_PANE, SURFACE or NEAR_PANE.
// At low detail the foam line rides one ripple and the surface has no glints; at high detail bands of light from the
// surface play on the far pane, and the surface sparkles.
#pragma name Gorvland/Water
#pragma keywords FAR_PANE SURFACE NEAR_PANE
#include "include/Detail"
#pragma queue Transparent
#pragma blend alpha
#pragma depth_write off

uniform vec4 _Color = vec4(0.25, 0.76, 0.86, 0.1);
uniform vec4 _DeepColor = vec4(0.08, 0.45, 0.68, 0.2);
uniform vec4 _SurfaceColor = vec4(0.3, 0.76, 0.88, 0.9);
uniform vec4 _FoamColor = vec4(0.94, 1, 1, 0.95);
uniform float _Depth = 6;  // at which it has its deep colour
uniform float _StartTime = -1000;  // seconds since the level was loaded
uniform vec4 _StartPosition;
varying vec3 v_place;  // x and z in the world, y below the surface
varying vec2 v_face;   // 1 in x on the surface, in y on the far pane
varying vec2 v_start;  // x and z of the crossing in the world

#pragma vertex
void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float surface = step(0.5, abs(a_normal.y));
    v_place = vec3(world.x, u_model[3].y - world.y, world.z);
    v_face = vec2(surface, step(0.5, a_position.z) * (1.0 - surface));
    v_start = (u_model * vec4(_StartPosition.xyz, 1.0)).xz;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
// Much like a sine of period 1, and far cheaper.
float Wave(float x) {
    float ramp = abs(fract(x) * 2.0 - 1.0);
    return ramp * ramp * (6.0 - 4.0 * ramp) - 1.0;
}

// Two rings running out from the crossing at 6 and 3.6 units a second, gone after 2.5 seconds.
float Splash() {
    float age = u_time.z - _StartTime;
    float reach = length(v_place.xz - v_start);
    float rings = max(1.0 - abs(reach - age * 6.0) * 0.5, 0.0) + 0.6 * max(1.0 - abs(reach - age * 3.6) * 0.6, 0.0);
    return rings * clamp(1.0 - age * 0.4, 0.0, 1.0) * step(0.0, age);
}

// Light that the rippling surface sends down, in bands that drift: 0 to 1, strongest just under the surface.
float Caustics() {
    float bands = Wave(v_place.x * 0.41 + v_place.y * 0.17 + u_time.x * 0.21) * Wave(v_place.x * 0.67 - v_place.y * 0.29 - u_time.x * 0.16);
    return clamp(bands * 2.0 - 1.0, 0.0, 1.0) * (1.0 - min(v_place.y / _Depth, 1.0));
}

void main() {
#ifdef FAR_PANE
    // Solid, and below any foam.
    o_color = vec4(mix(_Color.rgb, _DeepColor.rgb, min(v_place.y / _Depth, 1.0)), 1.0);
#ifdef HI_DETAIL_ON
    o_color.rgb += _FoamColor.rgb * (0.16 * Caustics());
#endif
#else
#ifdef LOW_DETAIL_ON
    float ripple = Wave(v_place.x * 0.55 + u_time.x * 0.35);
#else
    float ripple = Wave(v_place.x * 0.55 + u_time.x * 0.35) + Wave(v_place.x * 0.23 - u_time.x * 0.25);
#endif
    float splash = Splash();
#ifndef SURFACE
    vec4 pane = mix(_Color, _DeepColor, min(v_place.y / _Depth, 1.0));
    pane.a = max(pane.a, v_face.y);
#ifdef HI_DETAIL_ON
    pane.rgb += _FoamColor.rgb * (0.16 * Caustics() * v_face.y);
#endif
    pane = mix(pane, _FoamColor, clamp((0.13 + ripple * 0.03 + splash * 0.45 - v_place.y) * 40.0, 0.0, 1.0) * (1.0 - v_face.y));
#endif
#ifndef NEAR_PANE
#ifdef LOW_DETAIL_ON
    vec4 surface = mix(_SurfaceColor, _FoamColor, min(splash, 0.85));
#else
    float glint = Wave(v_place.z * 0.6) * Wave(v_place.x * 0.33 + v_place.z * 0.21 + u_time.x * 0.12) + ripple * 0.1;
#ifdef HI_DETAIL_ON
    glint += 0.35 * Wave(v_place.x * 1.7 - v_place.z * 1.1 + u_time.x * 0.9) * Wave(v_place.z * 1.3 + u_time.x * 0.6);
#endif
    vec4 surface = mix(_SurfaceColor, _FoamColor, clamp(glint * 5.0 - 3.6, 0.0, 0.8));
    surface = mix(surface, _FoamColor, min(splash, 0.85));
#endif
#endif
#if defined(SURFACE)
    o_color = surface;
#elif defined(NEAR_PANE)
    o_color = pane;
#else
    o_color = mix(pane, surface, v_face.x);
#endif
#endif
}
