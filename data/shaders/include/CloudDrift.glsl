// Where a cloud's vertex stands in the world as it sways on the spot, each cloud by a phase of its own. For the vertex
// stage.
uniform float _Drift = 1.5;  // world units either way

vec3 DriftedWorld(vec3 position) {
    vec3 world = (u_model * vec4(position, 1.0)).xyz;
    world.x += _Drift * sin(u_time.x * 0.07 + u_model[3].x);
    return world;
}
