// The far range behind the boss's arena: shapes of one colour, `_BackgroundColor`, their faces set a little apart by
// the light and paler at their feet, where the haze of the chasm lies. The fireball rain's listener blends the colour.
#pragma name Gorvland/BossBackground

uniform vec4 _BackgroundColor = vec4(0.11, 0.05, 0.16, 1);
uniform float _FootHeight = 12;  // world units above the range's foot over which the haze thins out
varying vec3 v_color;

#pragma vertex
void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float facing = dot(normalize(mat3(u_model) * a_normal), u_sunDirection);
    float foot = 1.0 - smoothstep(0.0, _FootHeight, world.y - u_model[3].y);
    vec3 color = _BackgroundColor.rgb * (0.78 + 0.42 * smoothstep(-0.3, 0.85, facing));
    v_color = mix(color, _BackgroundColor.rgb * 1.6 + 0.02, 0.35 * foot);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}

#pragma fragment
void main() {
    o_color = vec4(v_color, 1.0);
}
