// Snow before the camera, in three layers that drift and sway. It falls only west of _Region.x (the frozen lands) and
// above _Region.y (high in the clouds), thickening over _Region.z world units; _WorldPosition is the camera's place,
// so the flakes keep to the world as the camera moves, the nearer layers faster. _Aspect is the screen's height over
// its width.
#pragma name Overlays/Snow
#pragma queue Transparent
#pragma blend alpha
#pragma cull off
#pragma depth_write off
#pragma depth_test off

uniform vec4 _WorldPosition = vec4(0, 0, 0, 0);
uniform float _Aspect = 0.5625;
uniform vec4 _Region = vec4(-320, 150, 40, 0);
varying vec2 v_uv;
varying vec4 v_color;
varying float v_amount;

#pragma vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    float west = 1.0 - smoothstep(_Region.x - _Region.z, _Region.x, _WorldPosition.x);
    float high = smoothstep(_Region.y - _Region.z, _Region.y, _WorldPosition.y);
    v_amount = max(west, high);
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
float Flakes(vec2 uv, float cells, float speed, float size) {
    vec2 p = uv * cells;
    p.y += u_time.y * speed;
    p.x += sin(u_time.y * 0.7 + p.y * 0.35) * 0.35;
    vec2 cell = floor(p);
    vec2 local = fract(p) - 0.5;
    float seed = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    vec2 jitter = vec2(fract(seed * 7.13), fract(seed * 3.71)) - 0.5;
    float flake = 1.0 - smoothstep(size * 0.6, size, length(local - jitter * 0.6));
    return flake * step(0.45, seed);
}

void main() {
    vec2 uv = vec2(v_uv.x, v_uv.y * _Aspect);
    vec2 world = _WorldPosition.xy * 0.01;
    float snow = Flakes(uv + world * 0.6, 26.0, 2.2, 0.12) * 0.6 + Flakes(uv + world * 1.0, 16.0, 2.8, 0.12) * 0.8 +
                 Flakes(uv + world * 1.6, 9.0, 3.6, 0.11);
    o_color = vec4(1.0, 1.0, 1.0, clamp(snow, 0.0, 1.0) * v_amount * v_color.a);
}
