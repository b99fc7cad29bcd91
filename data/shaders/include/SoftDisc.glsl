// How much of a soft disc covers a point of its quad, uv running from 0 to 1 across it; the larger the hardness, the
// sooner it is whole.
float SoftDisc(vec2 uv, float hardness) {
    vec2 offset = uv * 2.0 - 1.0;
    return clamp((1.0 - dot(offset, offset)) * hardness, 0.0, 1.0);
}
