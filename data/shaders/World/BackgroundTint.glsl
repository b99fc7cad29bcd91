// The filter of a background camera: it softens the picture, little in the middle and more towards the edges, as a
// lens does with what lies far behind the plane of play. `_TexelOffset` is the reach in pixels at the middle, and
// `_LensOffset` how much further it reaches at the corners, as a share of that.
#pragma name Gorvland/BackgroundTint
#pragma queue Overlay
#pragma depth_test off
#pragma depth_write off

uniform sampler2D _MainTex = black;
uniform float _TexelOffset = 2;
uniform float _LensOffset = 0.5;
varying vec2 v_uv;
varying vec2 v_offset;  // -1 to 1 across the screen

#pragma vertex
void main() {
    v_uv = a_uv;
    v_offset = a_position.xy;
    gl_Position = vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    float lens = 1.0 + _LensOffset * dot(v_offset, v_offset) * 0.5;
    vec2 reach = _TexelOffset * lens * u_screen.zw;
    vec4 sum = texture(_MainTex, v_uv + vec2(reach.x, reach.y));
    sum += texture(_MainTex, v_uv + vec2(-reach.x, reach.y));
    sum += texture(_MainTex, v_uv + vec2(reach.x, -reach.y));
    sum += texture(_MainTex, v_uv - reach);
    o_color = vec4(sum.rgb * 0.25, 1.0);
}
