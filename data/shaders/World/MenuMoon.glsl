// A pale moon in the menu's daytime sky, with a soft halo: it stands at _Moon.xy of the quad, moved by _MoonOffset.xy,
// both in shares of the quad; _Moon.z is its radius over the quad's width and _Moon.w the quad's height over its width.
#pragma name Gorvland/MenuMoon
#pragma queue 2501
#pragma blend premultiplied
#pragma depth_write off
#pragma cull off

uniform vec4 _MoonColor = vec4(1, 0.98, 0.92, 1);
uniform vec4 _Moon = vec4(0.5, 0.55, 0.06, 0.5);
uniform vec4 _MoonOffset = vec4(0, -0.7, 0, 0);  // below the hills until a special dragon raises it
varying vec2 v_uv;

#pragma vertex
void main() {
    v_uv = a_uv;
    gl_Position = u_viewProjection * (u_model * vec4(a_position, 1.0));
}

#pragma fragment
void main() {
    vec2 moon = (v_uv - _Moon.xy - _MoonOffset.xy) * vec2(1.0, _Moon.w);
    float fromMoon = length(moon) / _Moon.z;
    if (fromMoon > 6.0) discard;
    float disc = 1.0 - smoothstep(0.94, 1.0, fromMoon);
    // The darker seas of its face.
    float seas = smoothstep(0.35, 0.0, length(moon / _Moon.z - vec2(0.25, 0.2))) * 0.18
               + smoothstep(0.3, 0.0, length(moon / _Moon.z + vec2(0.3, -0.1))) * 0.12;
    float glow = 0.22 / (1.0 + fromMoon * fromMoon * 3.0) * (1.0 - disc);
    float alpha = disc * 0.85 + glow;
    o_color = vec4(_MoonColor.rgb * (disc * (0.85 - seas) + glow), alpha);
}
