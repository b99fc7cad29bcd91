// What the lock effect draws of a locked dragon into its mask: its shape, in white.
#pragma name Gorvland/Lock mask
#pragma tag Lock On

#pragma vertex
void main() {
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(1.0);
}
