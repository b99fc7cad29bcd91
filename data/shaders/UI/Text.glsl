// Glyphs from the distance-field atlas. Widths and offsets are in ems; outline, dilation and half the softness together
// can reach about 0.17.
#pragma name UI/Text
#pragma keywords FACE_TEXTURE COLOR_FX
#pragma queue Transparent
#pragma blend alpha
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

// As in GlyphAtlas.
const float TEXELS_PER_EM = 48.0;
const float REACH_TEXELS = 10.0;

varying vec2 v_uv;
varying vec4 v_color;
// The value of the field at which this layer's edge lies, its softness, and how much the field changes along u.
varying vec3 v_edge;
#ifdef FACE_TEXTURE
varying vec3 v_face;
#endif

#pragma vertex
// a_uv is in texels. a_uv2 is the layer (0 face, 1 outline, 2 shadow), the boldness, and the place across the glyph
// and up the line.
void main() {
    float layer = a_uv2.x;
    float growth = _FaceDilate + a_uv2.y;
    float softness = _OutlineSoftness;
    if (layer < 0.5) {
        v_color = a_color * _FaceColor * mix(_FaceBottomColor, vec4(1.0), (a_uv2.w - 0.2) / 0.6);
    } else {
        v_color = layer < 1.5 ? _OutlineColor : _UnderlayColor;
        // What lies behind a fading face fades sooner, or it would darken it.
        v_color.a *= a_color.a * a_color.a;
        growth += _OutlineWidth;
    }
    if (layer > 1.5) {
        growth += _UnderlayDilate;
        softness = _UnderlaySoftness;
    }
#ifdef COLOR_FX
    v_color = Recolored(v_color);
#endif

    vec2 texels = vec2(textureSize(_MainTex, 0));
    float fieldPerTexel = 0.5 / REACH_TEXELS;
    float fieldPerEm = fieldPerTexel * TEXELS_PER_EM;
    v_uv = a_uv / texels;
    v_edge = vec3(max(0.5 - growth * fieldPerEm, 0.08), softness * fieldPerEm, texels.x * fieldPerTexel);
#ifdef FACE_TEXTURE
    v_face = vec3(a_uv2.zw + _FaceTexOffset, layer < 0.5 ? 1.0 : 0.0);
#endif
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    float field = texture(_MainTex, v_uv).a;
    float fieldPerPixel = length(vec2(dFdx(v_uv.x), dFdy(v_uv.x))) * v_edge.z;
    // Tiny text must still be clear where the field ends, or its quads would show.
    float ramp = min(fieldPerPixel + v_edge.y, 2.0 * v_edge.x);
    o_color = vec4(v_color.rgb, v_color.a * clamp((field - v_edge.x) / ramp + 0.5, 0.0, 1.0));
#ifdef FACE_TEXTURE
    o_color *= mix(vec4(1.0), texture(_FaceTex, v_face.xy), v_face.z);
#endif
}
