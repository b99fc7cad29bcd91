// The painted face of a road sign. _IDSignal picks its picture: 0 a sheep for the meadow, 1 a house for the village,
// 2 a peak for the cliffs, 3 a warning of goblins. The face is 0.8 square about its origin.
#pragma name Gorvland/SignSticker
#include "include/Painted"

uniform vec4 _Tint = vec4(1);
uniform float _IDSignal = 0.0;
varying vec3 v_light;
varying vec4 v_haze;
varying vec2 v_local;

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float facing = dot(normalize(mat3(u_model) * a_normal), u_sunDirection);
    v_light = InLight(vec4(1.0) * _Tint, smoothstep(-0.3, 0.85, facing));
    v_haze = HazeAt(world);
    v_local = a_position.xy;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
float Disc(vec2 p, vec2 c, float r) {
    return step(length(p - c), r);
}

float Box(vec2 p, vec2 c, vec2 h) {
    vec2 d = abs(p - c) - h;
    return step(max(d.x, d.y), 0.0);
}

// Pointing up, from its base to its top.
float Peak(vec2 p, float base, float top, float halfWidth) {
    float t = (p.y - base) / (top - base);
    return step(0.0, t) * step(t, 1.0) * step(abs(p.x), halfWidth * (1.0 - t));
}

void main() {
    vec2 p = v_local;
    int id = int(_IDSignal + 0.5);
    vec3 back = vec3(0.47, 0.71, 0.28);
    vec3 ink = vec3(1.0, 0.97, 0.88);
    float mark = 0.0;
    if (id == 0) {
        mark = max(max(Disc(p, vec2(0.03, 0.0), 0.2), Disc(p, vec2(-0.2, 0.09), 0.09)),
                   max(Box(p, vec2(-0.06, -0.2), vec2(0.03, 0.08)), Box(p, vec2(0.12, -0.2), vec2(0.03, 0.08))));
    } else if (id == 1) {
        back = vec3(0.84, 0.33, 0.23);
        mark = max(Box(p, vec2(0.0, -0.1), vec2(0.2, 0.16)), Peak(p, 0.06, 0.3, 0.28));
        mark *= 1.0 - Box(p, vec2(0.0, -0.16), vec2(0.05, 0.1));
    } else if (id == 2) {
        back = vec3(0.29, 0.52, 0.8);
        mark = max(Peak(p, -0.26, 0.26, 0.3), Peak(p - vec2(0.18, 0.0), -0.26, 0.06, 0.2));
    } else {
        back = vec3(0.95, 0.76, 0.19);
        ink = vec3(0.17, 0.12, 0.1);
        mark = max(Box(p, vec2(0.0, 0.06), vec2(0.05, 0.2)), Disc(p, vec2(0.0, -0.24), 0.06));
    }
    float rim = 1.0 - Box(p, vec2(0.0), vec2(0.36));
    vec3 color = mix(mix(back, ink, mark), vec3(0.29, 0.17, 0.1), rim);
    o_color = vec4(mix(color * v_light, v_haze.rgb, v_haze.a), 1.0);
}
