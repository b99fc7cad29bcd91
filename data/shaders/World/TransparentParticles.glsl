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
float Opacity() { return _OpacitySaturation; }
#include "include/ParticleVertex"

#pragma fragment
#include "include/SoftDisc"

void main() {
    o_color = v_color * SoftDisc(v_uv, _Hardness);
}
