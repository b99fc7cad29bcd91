#pragma name UI/Default
#pragma keywords CUTOUT
#pragma queue Transparent
#pragma blend alpha
#pragma cull off
#pragma depth_write off
#pragma depth_test off

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1, 1, 1, 1);
varying vec2 v_uv;
varying vec4 v_color;

#pragma vertex
void main() {
    v_uv = a_uv;
    v_color = a_color * _Color;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    vec4 texel = texture(_MainTex, v_uv);
#ifdef CUTOUT
    if (texel.a < 0.5) discard;
#endif
    o_color = texel * v_color;
}
