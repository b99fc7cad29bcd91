// The dragon: a creature's shading with a gloss, the dyes of a skin, the glow of fury, and a fade.
// While it fades it is drawn after the sky, which must be there for it to fade into; whole, it is drawn as opaque.
// At low detail its light, rim and gloss are worked out for each vertex; at high detail the ground's light also
// reaches up under its belly and wings.
#pragma name Gorvland/Dragon standard
#pragma tag RenderType Opaque
#pragma queue 2600
#pragma blend alpha
#pragma solid_with _Tint
#pragma keywords TAG_Lock
#pragma warm TAG_Lock
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
uniform vec4 _ColorAdd = vec4(0);
// The coat, the belly and the membranes. Alpha is how much of the model's own colour each replaces.
uniform vec4 _Dye1 = vec4(0);
uniform vec4 _Dye2 = vec4(0);
uniform vec4 _Dye3 = vec4(0);
uniform vec4 _FresnelColor = vec4(1, 0.9, 0.65, 0.26);
uniform vec4 _InnerLightColor = vec4(1, 0.6, 0.1, 1);
uniform float _InnerLightAdd = 0;  // up to 4
uniform float _VertexScaleZ = 1;   // flattens it towards the plane of play
uniform vec4 _LockTint = vec4(0.082, 0.071, 0.122, 1);       // a locked dragon's silhouette
uniform vec4 _LockFresnel = vec4(0.42, 0.31, 0.66, 0.4);    // and its faint rim
#ifdef LOW_DETAIL_ON
varying vec3 v_color;
#else
varying vec4 v_shaded;             // alpha: how it faces the sun
varying vec4 v_lit;                // alpha: the rim
varying float v_gloss;
#endif

#pragma vertex
void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    vec3 normal = normalize(mat3(u_model) * a_normal);
    float edge = EdgeOn(world, normal);

    vec4 dye = a_uv.x > 2.5 ? _Dye3 : a_uv.x > 1.5 ? _Dye2 : a_uv.x > 0.5 ? _Dye1 : vec4(0);
    vec4 color = vec4(mix(a_color.rgb, dye.rgb * a_uv.y, dye.a) * _Tint.rgb, a_color.a);
    // A fury breathes a glow into the rim and only a little into the body, so that the dragon keeps its own colours.
    vec3 glow = _ColorAdd.rgb + _InnerLightColor.rgb * (_InnerLightAdd * (0.02 + 0.1 * edge));
#ifdef HI_DETAIL_ON
    glow += u_ambient * color.rgb * (0.45 * smoothstep(0.1, 0.9, -normal.y));
#endif
    float facing = SunFacing(normal);
    float rim = edge + min(normal.y, 0.3) * 0.4;
    float gloss = dot(normal, normalize(u_sunDirection + normalize(u_cameraPosition - world) * 0.6));
#ifdef LOW_DETAIL_ON
    float shine = smoothstep(0.6, 0.9, rim) + 0.45 * smoothstep(0.86, 0.99, gloss);
    vec3 lit = mix(InLight(color, 0.0), InLight(color, 1.0), SunSteps(facing)) + glow;
#ifdef TAG_Lock
    v_color = _LockTint.rgb + _LockFresnel.rgb * (_LockFresnel.a * shine);
#else
    v_color = lit + _FresnelColor.rgb * _Tint.rgb * (_FresnelColor.a * shine);
#endif
#else
    v_shaded = vec4(InLight(color, 0.0) + glow, facing);
    v_lit = vec4(InLight(color, 1.0) + glow, rim);
    v_gloss = gloss;
#endif

    world.z = mix(u_model[3].z, world.z, _VertexScaleZ);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
void main() {
#ifdef LOW_DETAIL_ON
#ifdef TAG_Lock
    o_color = vec4(v_color, 1.0);
#else
    o_color = vec4(v_color, _Tint.a);
#endif
#else
    vec3 color = mix(v_shaded.rgb, v_lit.rgb, SunSteps(v_shaded.a));
    float shine = smoothstep(0.6, 0.9, v_lit.a) + 0.45 * smoothstep(0.86, 0.99, v_gloss);
#ifdef TAG_Lock
    o_color = vec4(_LockTint.rgb + _LockFresnel.rgb * (_LockFresnel.a * shine), 1.0);
#else
    o_color = vec4(color + _FresnelColor.rgb * _Tint.rgb * (_FresnelColor.a * shine), _Tint.a);
#endif
#endif
}
