// The vertex stage of a mesh drawn in its vertex colour: the colour handed on in v_color, its picture's coordinates in
// v_uv.
void main() {
    v_color = a_color;
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}
