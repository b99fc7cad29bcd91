// The world's shading: shade, light and highlight, with soft steps between them.
// A vertex's alpha is how much it takes part; at 0 it glows with its own colour.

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
