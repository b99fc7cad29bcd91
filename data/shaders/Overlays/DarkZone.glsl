// The dark of a cave on a quad before the camera: all is covered but for a candle-lit circle around the dragon.
// _Radius and _FallOff are in heights of the screen; _Tint is the dark, _Tint2 the warm rim of the light.
// _Center is the dragon's place in the view, from 0 to 1. Flames lift their queue above it while it is on.
#pragma name Overlays/DarkZone
#pragma queue 3900
#pragma blend alpha
#pragma depth_test off
#pragma depth_write off
#pragma cull off

uniform vec4 _Tint = vec4(0, 0, 0, 1);
uniform vec4 _Tint2 = vec4(0, 0, 0, 1);
uniform float _Radius = 0.5;
uniform float _FallOff = 0.5;
uniform vec4 _Center = vec4(0.5, 0.5, 0, 0);
varying vec2 v_offset;

#pragma vertex
void main() {
    // From the centre of the dragon, in heights of the screen.
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
    vec2 uv = gl_Position.xy / gl_Position.w * 0.5 + 0.5;
    v_offset = (uv - _Center.xy) * vec2(u_screen.x * u_screen.w, 1.0);
}

#pragma fragment
void main() {
    float distance = length(v_offset);
    float dark = smoothstep(_Radius, _Radius + max(_FallOff, 0.001), distance);
    float rim = (1.0 - dark) * smoothstep(_Radius * 0.35, _Radius + _FallOff * 0.5, distance);
    vec3 colour = mix(_Tint2.rgb, _Tint.rgb, dark);
    o_color = vec4(colour, max(dark * _Tint.a, rim * _Tint2.a * 0.35));
}
