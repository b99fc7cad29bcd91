// The vertex stage of a particle: vertex colour times _TintColor, premultiplied, its alpha kept for what _Glow does not
// add, times the includer's Opacity(); its picture's coordinates handed on in v_uv.
void main() {
    vec4 color = a_color * _TintColor;
    v_color = vec4(color.rgb, 1.0 - _Glow) * color.a * Opacity();
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}
