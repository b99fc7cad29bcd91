// The light of the fire at a breathing dragon's mouth: a soft disc of warm light, yellow at its heart and red
// at its rim, flickering on a phase of its own (`seed`, from 0 to 1) so that no two glows beat in step.
#pragma name Gorvland/BreathGlow
#pragma queue Transparent
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform vec4 _CoreColor = vec4(1.0, 0.89, 0.48, 1.0);
uniform vec4 _EdgeColor = vec4(0.95, 0.31, 0.11, 1.0);
uniform float _Strength = 0.8;
uniform float seed = 0;
varying vec2 v_uv;
varying float v_flicker;

#pragma vertex
void main() {
    float phase = seed * 6.2832;
    v_flicker = 0.82 + 0.11 * sin(u_time.x * 9.0 + phase) + 0.07 * sin(u_time.x * 23.0 + phase * 3.0);
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    vec2 offset = v_uv * 2.0 - 1.0;
    float glow = clamp(1.0 - dot(offset, offset), 0.0, 1.0);
    glow *= glow;
    vec3 color = mix(_EdgeColor.rgb, _CoreColor.rgb, glow * glow);
    // Mostly added light, but covering a little, so that it reads warm against a pale sky as well as in the dark.
    float strength = glow * _Strength * v_flicker;
    o_color = vec4(color * strength, strength * 0.45);
}
