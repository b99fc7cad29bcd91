// What fire leaves: the model turns to charcoal, and crumbles from glowing edges as the level rises.
// _AshLevel runs 0..1 (creatures), _BurnLevel 0..3 (decorations); the larger of the two counts. At low detail the
// crumbling follows a coarser grain, of one layer of noise where it takes two.
#pragma name Gorvland/Ash
#pragma queue Geometry
#include "include/Painted"

uniform vec4 _AshColor = vec4(0.16, 0.14, 0.13, 1);
uniform vec4 _EmberColor = vec4(1, 0.45, 0.08, 1);
uniform float _AshLevel = 0;
uniform float _BurnLevel = 0;
varying vec3 v_color;
varying vec3 v_world;
varying float v_sun;

#pragma vertex
#include "include/Haze"

void main() {
    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;
    float facing = SunFacing(normalize(mat3(u_model) * a_normal));
    float grey = dot(a_color.rgb, vec3(0.3, 0.6, 0.1));
    vec4 haze = HazeAt(world);
    v_color = mix(InLight(vec4(_AshColor.rgb * (0.6 + 0.8 * grey), a_color.a), smoothstep(-0.3, 0.85, facing)),
                  haze.rgb, haze.a * 0.6);
    v_world = world;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

void main() {
    float level = clamp(max(_AshLevel, _BurnLevel / 3.0), 0.0, 1.0);
#ifdef LOW_DETAIL_ON
    float grain = Noise(v_world * 2.4);
#else
    float grain = 0.65 * Noise(v_world * 1.7) + 0.35 * Noise(v_world * 5.3);
#endif
    float edge = grain - level * 1.05;
    if (edge < 0.0) discard;
    float glow = (1.0 - smoothstep(0.0, 0.12, edge)) * step(0.001, level);
    o_color = vec4(mix(v_color, _EmberColor.rgb, glow), 1.0);
}
