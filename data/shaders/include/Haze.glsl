// The colour that distance lends to a point in the world, and in alpha how much of it. For the vertex stage.
// The scene's own fog holds while it is on; otherwise the level's ramp does, by depth behind the plane of play.
#include "include/LinearFog"

uniform sampler2D _FogTexture = clear;
uniform float _FogStart = 0;
uniform float _FogEnd = 100;

vec4 HazeAt(vec3 world) {
    if (u_fogRange.y > 0.0) {
        // Thickens early, which sets the nearer layers apart.
        float clarity = 1.0 - LinearFogAmount(world);
        return vec4(u_fogColor.rgb, (1.0 - clarity * clarity * clarity) * u_fogColor.a);
    }
    return textureLod(_FogTexture, vec2((world.z - _FogStart) / max(_FogEnd - _FogStart, 0.001), 0.5), 0.0);
}
