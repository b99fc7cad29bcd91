// Glyphs from the distance-field atlas. Widths and offsets are in ems; outline, dilation and half the softness together
// can reach about 0.17.
//
// A glyph is two quads: one for its face, and one behind all faces that lays its outline over its shadow, each as the
// field gives it inside its own rectangle about the ink, as they would be blended in turn.
#pragma name UI/Text
#pragma keywords FACE_TEXTURE COLOR_FX
#pragma picture _MainTex alpha
#pragma queue Transparent
#pragma blend premultiplied
#pragma cull off
#pragma depth_write off
#pragma depth_test off
#include "include/ColorFX"

uniform sampler2D _MainTex = white;
uniform vec4 _FaceColor = vec4(1, 1, 1, 1);
uniform vec4 _FaceBottomColor = vec4(1, 1, 1, 1);
uniform sampler2D _FaceTex = white;
uniform vec2 _FaceTexOffset = vec2(0, 0);
uniform float _FaceDilate = 0;
uniform vec4 _OutlineColor = vec4(0, 0, 0, 1);
uniform float _OutlineWidth = 0;
uniform float _OutlineSoftness = 0;
uniform vec4 _UnderlayColor = vec4(0, 0, 0, 0);
uniform float _UnderlayOffsetX = 0;
uniform float _UnderlayOffsetY = 0;
uniform float _UnderlayDilate = 0;
uniform float _UnderlaySoftness = 0;

// As in GlyphAtlas and GlyphMesh.
const float TEXELS_PER_EM = 48.0;
const float REACH_TEXELS = 10.0;
const float EDGE_ROOM = 0.05;

varying vec2 v_uv;
varying vec4 v_color;
// Texels from the middle of the glyph's ink.
varying vec2 v_fromMiddle;
flat varying vec4 v_outlineColor;
flat varying vec4 v_shadowColor;
// The value of the field at which each layer's edge lies: face, outline, shadow.
flat varying vec3 v_edges;
// The softness of the face and outline, that of the shadow, and how much the field changes along u.
flat varying vec3 v_ramps;
// Half the ink's size, in texels; and 1 on the face's quad, 0 on the other.
flat varying vec3 v_half;
// How far each layer is drawn beyond the ink, in texels: face, outline, shadow.
flat varying vec3 v_margins;
#ifdef FACE_TEXTURE
varying vec2 v_face;
#endif

#pragma vertex
float MarginOf(float reach, float boldness) {
    return clamp(reach + boldness + EDGE_ROOM, 0.0, (REACH_TEXELS - 0.5) / TEXELS_PER_EM) * TEXELS_PER_EM;
}

// a_uv is in texels. a_normal is the place in texels from the middle of the ink, and the boldness; a_uv2 is half the
// ink's size in texels (behind the face, its first is below zero, by one more), and the place across the glyph and up the line.
void main() {
    float boldness = a_normal.z;
    v_color = a_color * _FaceColor * mix(_FaceBottomColor, vec4(1.0), (a_uv2.w - 0.2) / 0.6);
    // What lies behind a fading face fades sooner, or it would darken it.
    float behind = a_color.a * a_color.a;
    v_outlineColor = _OutlineColor;
    v_outlineColor.a *= _OutlineWidth > 0.0 ? behind : 0.0;
    v_shadowColor = _UnderlayColor;
    v_shadowColor.a *= behind;
#ifdef COLOR_FX
    v_color = Recolored(v_color);
    v_outlineColor = Recolored(v_outlineColor);
    v_shadowColor = Recolored(v_shadowColor);
#endif

    vec2 texels = vec2(textureSize(_MainTex, 0));
    float fieldPerTexel = 0.5 / REACH_TEXELS;
    float fieldPerEm = fieldPerTexel * TEXELS_PER_EM;
    float face = _FaceDilate + boldness;
    float outline = face + _OutlineWidth;
    float shadow = outline + _UnderlayDilate;
    v_uv = a_uv / texels;
    v_edges = max(vec3(0.5) - vec3(face, outline, shadow) * fieldPerEm, vec3(0.08));
    v_ramps = vec3(_OutlineSoftness * fieldPerEm, _UnderlaySoftness * fieldPerEm, texels.x * fieldPerTexel);
    v_fromMiddle = a_normal.xy;
    v_half = a_uv2.x < 0.0 ? vec3(-a_uv2.x - 1.0, a_uv2.y, 0.0) : vec3(a_uv2.xy, 1.0);
    float faceReach = _FaceDilate + _OutlineSoftness / 2.0;
    v_margins = vec3(MarginOf(faceReach, boldness), MarginOf(faceReach + _OutlineWidth, boldness),
                     MarginOf(_FaceDilate + _OutlineWidth + _UnderlayDilate + _UnderlaySoftness / 2.0, boldness));
#ifdef FACE_TEXTURE
    v_face = a_uv2.zw + _FaceTexOffset;
#endif
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
// How much of a pixel a layer covers where the field has this value.
float Coverage(float field, float edge, float softness, float fieldPerPixel) {
    // Tiny text must still be clear where the field ends, or its rectangle would show.
    float ramp = min(fieldPerPixel + softness, 2.0 * edge);
    return clamp((field - edge) / ramp + 0.5, 0.0, 1.0);
}

void main() {
    vec2 shadowShift = vec2(_UnderlayOffsetX, _UnderlayOffsetY) * TEXELS_PER_EM;
    vec2 texels = vec2(textureSize(_MainTex, 0));
    float field = texture(_MainTex, v_uv).a;
    float shadowField = texture(_MainTex, v_uv - shadowShift / texels).a;
    float fieldPerPixel = length(vec2(dFdx(v_uv.x), dFdy(v_uv.x))) * v_ramps.z;

    vec2 beyond = abs(v_fromMiddle) - v_half.xy;
    vec2 shadowBeyond = abs(v_fromMiddle - shadowShift) - v_half.xy;
    float behind = 1.0 - v_half.z;
    float inFace = v_half.z * step(max(beyond.x, beyond.y), v_margins.x);
    float inOutline = behind * step(max(beyond.x, beyond.y), v_margins.y);
    float inShadow = behind * step(max(shadowBeyond.x, shadowBeyond.y), v_margins.z);

    vec4 faceColor = v_color;
#ifdef FACE_TEXTURE
    faceColor *= texture(_FaceTex, v_face);
#endif
    float shadowAlpha = v_shadowColor.a * inShadow * Coverage(shadowField, v_edges.z, v_ramps.y, fieldPerPixel);
    float outlineAlpha = v_outlineColor.a * inOutline * Coverage(field, v_edges.y, v_ramps.x, fieldPerPixel);
    float faceAlpha = faceColor.a * inFace * Coverage(field, v_edges.x, v_ramps.x, fieldPerPixel);

    // Premultiplied, each over what lies below it.
    vec4 color = vec4(v_shadowColor.rgb * shadowAlpha, shadowAlpha);
    color = vec4(v_outlineColor.rgb * outlineAlpha, outlineAlpha) + color * (1.0 - outlineAlpha);
    o_color = vec4(faceColor.rgb * faceAlpha, faceAlpha) + color * (1.0 - faceAlpha);
}
