// A full-screen pass that tints the picture towards its edges.
#pragma name Vignette
#pragma queue Overlay
#pragma blend alpha
#pragma depth_test off
#pragma depth_write off

uniform vec4 _Color = vec4(0, 0, 0, 1);
uniform float _Intensity = 0.5;
varying vec2 v_offset;

#pragma vertex
void main() {
    v_offset = a_position.xy;
    gl_Position = vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    float edge = 0.5 * dot(v_offset, v_offset);
    o_color = vec4(_Color.rgb, edge * edge * _Intensity);
}
