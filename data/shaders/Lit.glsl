// Vertex colour, times a colour, times a texture if TEXTURE is on; in sun, ambient light and fog.
#pragma name Lit
#pragma keywords TEXTURE
#include "include/LinearFog"

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1);
varying vec4 v_color;  // lit; alpha is the amount of fog
varying vec2 v_uv;

#pragma vertex
void main() {
    vec3 normal = normalize(mat3(u_model) * a_normal);
    vec3 light = u_ambient + u_sunColor * max(dot(normal, u_sunDirection), 0.0);
    v_color = vec4(a_color.rgb * _Color.rgb * light, LinearFogAmount((u_model * vec4(a_position, 1.0)).xyz));
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
}

#pragma fragment
void main() {
    vec3 color = v_color.rgb;
#ifdef TEXTURE
    color *= texture(_MainTex, v_uv).rgb;
#endif
    o_color = vec4(mix(color, u_fogColor.rgb, v_color.a), 1.0);
}
