// The colour chain of `UIColorFX`. With these defaults it changes nothing.
uniform vec4 _ColorMultiply = vec4(1, 1, 1, 1);
uniform vec4 _ColorAdd = vec4(0, 0, 0, 0);
uniform float _Alpha = 1;
uniform float _BrightnessAmount = 0;
uniform float _SaturationAmount = 0;
uniform float _ContrastAmount = 0;
uniform float _LateMultiply = 0;

float Luminance(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

vec4 Recolored(vec4 color) {
    color *= mix(_ColorMultiply, vec4(1.0), _LateMultiply);
    vec3 rgb = mix(vec3(Luminance(color.rgb)), color.rgb, 1.0 + _SaturationAmount);
    rgb = (rgb - 0.5) * (1.0 + _ContrastAmount) + 0.5 + _BrightnessAmount + _ColorAdd.rgb;
    return vec4(clamp(rgb, 0.0, 1.0), color.a * _Alpha) * mix(vec4(1.0), _ColorMultiply, _LateMultiply);
}
