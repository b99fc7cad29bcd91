// For particles and ribbons. Its shape is the texture if TEXTURE is on, a soft band if BAND is, and else a soft disc.
#pragma name Particle
#pragma keywords TEXTURE BAND
#pragma queue Transparent
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform sampler2D _MainTex = white;
uniform vec4 _TintColor = vec4(1);
uniform float _Glow = 0;  // from 0, which covers what is behind, to 1, which adds to it
uniform float _GlobalAlpha = 1;
uniform float _Hardness = 1;
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
void main() {
    vec4 color = a_color * _TintColor;
    v_color = vec4(color.rgb, 1.0 - _Glow) * color.a * _GlobalAlpha;
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
#ifdef TEXTURE
    vec4 texel = texture(_MainTex, v_uv);
    o_color = v_color * vec4(texel.rgb, 1.0) * texel.a;
#else
    vec2 offset = v_uv * 2.0 - 1.0;
#ifdef BAND
    offset.x = 0.0;
#endif
    o_color = v_color * clamp((1.0 - dot(offset, offset)) * _Hardness, 0.0, 1.0);
#endif
}
