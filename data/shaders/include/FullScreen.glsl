// The vertex stage of a full-screen pass: the quad as it stands, its picture's coordinates handed on in v_uv.
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 1.0);
}
