// The level map as ink on paper: the picture's brightness in a few flat washes of the paper's colour, and ink where
// it changes sharply. _stepMargin softens the edge between two washes; _outlineStrength darkens the lines.
#pragma name Map/Ink
#pragma depth_test off
#pragma depth_write off

uniform sampler2D _MainTex = white;
uniform float _outlineStrength = 1.0;
uniform float _stepMargin = 0.3;
uniform vec4 _inkColor = vec4(0, 0, 0, 1);
uniform vec4 _paperColor = vec4(1, 1, 1, 1);
uniform vec4 _texel = vec4(0.001, 0.001, 1000, 1000);
varying vec2 v_uv;

#pragma vertex
#include "include/FullScreen"

#pragma fragment
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main() {
    vec3 centre = texture(_MainTex, v_uv).rgb;
    vec2 dx = vec2(_texel.x * 1.5, 0.0);
    vec2 dy = vec2(0.0, _texel.y * 1.5);
    float left = Luma(texture(_MainTex, v_uv - dx).rgb);
    float right = Luma(texture(_MainTex, v_uv + dx).rgb);
    float down = Luma(texture(_MainTex, v_uv - dy).rgb);
    float up = Luma(texture(_MainTex, v_uv + dy).rgb);
    float edge = clamp((abs(right - left) + abs(up - down)) * 4.0 * _outlineStrength, 0.0, 1.0);

    // Three washes: deep, middle and bare paper.
    float light = Luma(centre);
    float margin = max(_stepMargin, 0.001) * 0.25;
    float wash = 0.55 + 0.225 * smoothstep(0.33 - margin, 0.33 + margin, light) +
                 0.225 * smoothstep(0.66 - margin, 0.66 + margin, light);
    // A little of the picture's own hue keeps water, grass and rock apart.
    vec3 paper = mix(_paperColor.rgb, _paperColor.rgb * (0.55 + 0.45 * centre / max(light, 0.05)), 0.45) * wash;
    o_color = vec4(mix(paper, _inkColor.rgb, edge * _inkColor.a), 1.0);
}
