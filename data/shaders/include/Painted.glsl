// The world's shading: shade, light and highlight, with soft steps between them.
// A vertex's alpha is how much it takes part; at 0 it glows with its own colour.
#include "include/Detail"

// How a surface faces the sun, from -1 to 1. The light baked into the level comes from above, whatever the sky.
float SunFacing(vec3 normal) {
#ifdef FORCE_LIGHTMAP
    return normal.y;
#else
    return dot(normal, u_sunDirection);
#endif
}

float SunSteps(float facing) {
    return 0.62 * smoothstep(-0.14, 0.16, facing) + 0.38 * smoothstep(0.45, 0.75, facing);
}

vec3 InLight(vec4 color, float sun) {
    return color.rgb * mix(vec3(1), u_ambient + u_sunColor * sun, color.a);
}

// 0 where the surface faces the camera, 1 at its outline.
float EdgeOn(vec3 world, vec3 normal) {
    return 1.0 - max(dot(normal, normalize(u_cameraPosition - world)), 0.0);
}

// A soft grain of the painted surface at a point of the world, from -1 to 1, as a value noise of two octaves.
float GrainHash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}

float Grain(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(GrainHash(i), GrainHash(i + vec2(1.0, 0.0)), f.x);
    float b = mix(GrainHash(i + vec2(0.0, 1.0)), GrainHash(i + vec2(1.0, 1.0)), f.x);
    return mix(a, b, f.y) * 2.0 - 1.0;
}
