// Columns of mist that rise out of the chasm behind the boss's arena and twist as they go: each turns about its own
// upright axis, the faster the higher up. Their colour is `_Tint`, which the fireball rain's listener blends; they are
// thinnest where the camera sees them edge on, at their foot and at their top. Meshes are one unit high.
#pragma name Gorvland/TwistedFog
#pragma queue Transparent
#pragma blend alpha
#pragma depth_write off

uniform vec4 _Tint = vec4(0.29, 0.16, 0.35, 1);
uniform float _Opacity = 1;
uniform float _Spin = 0.25;   // radians a second at the foot
uniform float _Twist = 1.2;   // and how much more at the top
varying vec4 v_color;

#pragma vertex
void main() {
    float height = clamp(a_position.y, 0.0, 1.0);
    float angle = u_time.x * _Spin * (1.0 + _Twist * height) + u_model[3].x;
    float c = cos(angle);
    float s = sin(angle);
    mat2 turn = mat2(c, s, -s, c);
    vec3 local = vec3(turn * a_position.xz, a_position.y).xzy;
    vec3 normal = vec3(turn * a_normal.xz, a_normal.y).xzy;
    vec3 world = (u_model * vec4(local, 1.0)).xyz;
    vec3 toCamera = normalize(u_cameraPosition - world);
    float facing = abs(dot(normalize(mat3(u_model) * normal), toCamera));
    float ends = smoothstep(0.0, 0.25, height) * (1.0 - smoothstep(0.75, 1.0, height));
    float shade = dot(a_color.rgb, vec3(0.3, 0.59, 0.11));
    v_color = vec4(_Tint.rgb * (0.7 + 0.5 * shade), _Opacity * _Tint.a * facing * facing * ends);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
void main() {
    o_color = v_color;
}
