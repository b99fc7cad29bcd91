// The vertex stage of a particle: vertex colour times _TintColor, premultiplied, its alpha kept for what _Glow does not
// add, times the includer's Opacity(); its picture's coordinates handed on in v_uv. With HUD_FADE the includer has
// _HudBand, and a particle seen in perspective fades out over a tenth of the screen's height below that band.
void main() {
    vec4 color = a_color * _TintColor;
    v_color = vec4(color.rgb, 1.0 - _Glow) * color.a * Opacity();
    v_uv = a_uv;
    gl_Position = u_modelViewProjection * vec4(a_position, 1.0);
#ifdef HUD_FADE
    if (_HudBand > 0.0 && gl_Position.w > 0.0 && gl_Position.w != 1.0) {
        float bandEdge = 1.0 - 2.0 * _HudBand;
        v_color *= 1.0 - smoothstep(bandEdge - 0.2, bandEdge, gl_Position.y / gl_Position.w);
    }
#endif
}
