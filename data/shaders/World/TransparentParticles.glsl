// For the effects that a dragon wears on its body: the particle look, with an opacity that the dragon's tint fades
// out as it dies and back in when it revives.
#pragma name Gorvland/Particles/Transparent particles
#pragma queue Transparent
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform vec4 _TintColor = vec4(1);
uniform float _Glow = 0;  // from 0, which covers what is behind, to 1, which adds to it
uniform float _OpacitySaturation = 1;
uniform float _Hardness = 1;
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
void main() {
    vec4 color = a_color * _TintColor;
    v_color = vec4(color.rgb, 1.0 - _Glow) * color.a * _OpacitySaturation;
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    vec2 offset = v_uv * 2.0 - 1.0;
    o_color = v_color * clamp((1.0 - dot(offset, offset)) * _Hardness, 0.0, 1.0);
}
