// For particles and ribbons. Its shape is the texture if TEXTURE is on, a soft band if BAND is, and else a soft disc.
// With HUD_FADE, a particle seen in perspective fades out as it nears the band at the top of the screen that the run's
// HUD takes, so that a dragon's flame never crowds the HUD.
#pragma name Particle
#pragma keywords TEXTURE BAND HUD_FADE
#pragma queue Transparent
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform sampler2D _MainTex = white;
uniform vec4 _TintColor = vec4(1);
uniform float _Glow = 0;  // from 0, which covers what is behind, to 1, which adds to it
uniform float _GlobalAlpha = 1;
uniform float _Hardness = 1;
uniform float _HudBand = 0;  // the share of the screen's height, from its top, that the HUD takes now; 0 for none
varying vec4 v_color;
varying vec2 v_uv;

#pragma vertex
float Opacity() { return _GlobalAlpha; }
#include "include/ParticleVertex"

#pragma fragment
#include "include/SoftDisc"

void main() {
#ifdef TEXTURE
    vec4 texel = texture(_MainTex, v_uv);
    o_color = v_color * vec4(texel.rgb, 1.0) * texel.a;
#elif defined(BAND)
    o_color = v_color * SoftDisc(vec2(0.5, v_uv.y), _Hardness);
#else
    o_color = v_color * SoftDisc(v_uv, _Hardness);
#endif
}
