// Creatures: stepped light and a rim. TINT is the flash of a hit; FREEZE coats one in ice, gold or love.
// At low detail the steps and the rim are worked out for each vertex, not for each pixel; at high detail the sun also
// leaves a gloss on them.
#pragma name Gorvland/Creature
#pragma keywords TINT FREEZE
#pragma warm_in_runs TINT
#pragma warm_in_runs FREEZE
#pragma warm_in_runs TINT FREEZE
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
uniform vec4 _GoldColor = vec4(1, 0.8, 0.2, 1);  // the coat; alpha is how well it covers
uniform vec4 _FresnelColor = vec4(1, 0.95, 0.8, 1);
uniform vec4 _FresnelColor2 = vec4(1);
uniform float _FresnelPower = 2;
#ifdef LOW_DETAIL_ON
varying vec3 v_color;
#else
varying vec4 v_shaded;  // alpha: how it faces the sun
varying vec4 v_lit;     // alpha: the rim
#endif
#ifdef HI_DETAIL_ON
varying float v_gloss;
#endif

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 normal = normalize(mat3(u_model) * a_normal);
    float edge = EdgeOn(world, normal);
    vec4 color = a_color;
#ifdef FREEZE
    float brightness = smoothstep(-0.2, 0.6, dot(color.rgb, vec3(0.3, 0.6, 0.1)));
    color.rgb = mix(color.rgb, _GoldColor.rgb * brightness, _GoldColor.a);
    color.rgb = mix(color.rgb, mix(_FresnelColor.rgb, _FresnelColor2.rgb, edge), pow(edge, _FresnelPower));
#endif
#ifdef TINT
    color.rgb *= _Tint.rgb;
#endif
    vec4 haze = HazeAt(world);
    vec3 shaded = mix(InLight(color, 0.0), haze.rgb, haze.a);
    vec3 lit = mix(InLight(color, 1.0), haze.rgb, haze.a);
    float rim = edge + min(normal.y, 0.3) * 0.4;
#ifdef LOW_DETAIL_ON
    v_color = mix(shaded, lit, SunSteps(SunFacing(normal))) + _FresnelColor.rgb * (0.2 * smoothstep(0.6, 0.9, rim));
#else
    v_shaded = vec4(shaded, SunFacing(normal));
    v_lit = vec4(lit, rim);
#endif
#ifdef HI_DETAIL_ON
    v_gloss = dot(normal, normalize(u_sunDirection + normalize(u_cameraPosition - world) * 0.6)) * (1.0 - haze.a);
#endif
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
#ifdef LOW_DETAIL_ON
    vec3 color = v_color;
#else
    vec3 color = mix(v_shaded.rgb, v_lit.rgb, SunSteps(v_shaded.a));
    color += _FresnelColor.rgb * (0.2 * smoothstep(0.6, 0.9, v_lit.a));
#endif
#ifdef HI_DETAIL_ON
    color += u_sunColor * (0.3 * smoothstep(0.8, 0.97, v_gloss));
#endif
    float alpha = 1.0;
#if defined(FADES) && defined(TINT)
    alpha = _Tint.a;
#endif
    o_color = vec4(color, alpha);
}
