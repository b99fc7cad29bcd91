// A sky of three colours, by the height of the direction of view.
#pragma name Gradient sky
#pragma queue Background
#pragma depth_write off

uniform vec4 _SkyColor = vec4(0.49, 0.78, 0.95, 1);
uniform vec4 _HorizonColor = vec4(1, 0.95, 0.82, 1);
uniform vec4 _GroundColor = vec4(0.6, 0.7, 0.6, 1);
uniform float _HorizonHeight = 0;
varying float v_height;

#pragma vertex
void main() {
    v_height = (a_normal.y - _HorizonHeight) * 4.0;
    gl_Position = vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    o_color = mix(_HorizonColor, v_height > 0.0 ? _SkyColor : _GroundColor, min(abs(v_height), 1.0));
}
