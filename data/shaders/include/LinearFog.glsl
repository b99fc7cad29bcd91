// How much of the fog's colour a point in the world takes on, from 0 to 1. For the vertex stage.
float LinearFogAmount(vec3 world) {
    float depth = (u_view * vec4(world, 1.0)).z;
    return clamp((depth - u_fogRange.x) * u_fogRange.y, 0.0, 1.0);
}
