#include "engine/render/gl/GlDevice.h"

#include <cstring>

#include "engine/base/FrameCosts.h"
#include "engine/base/ProcessMemory.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlObjects.h"

namespace engine {
namespace {

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

GLenum ToGl(BlendFactor factor) {
    static constexpr GLenum FACTORS[] = {GL_ZERO,
                                         GL_ONE,
                                         GL_DST_COLOR,
                                         GL_SRC_COLOR,
                                         GL_ONE_MINUS_DST_COLOR,
                                         GL_SRC_ALPHA,
                                         GL_ONE_MINUS_SRC_COLOR,
                                         GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA,
                                         GL_SRC_ALPHA_SATURATE,
                                         GL_ONE_MINUS_SRC_ALPHA};
    return FACTORS[static_cast<size_t>(factor)];
}

void SetState(const DrawState& state, bool mirrored) {
    Switch(GL_BLEND, state.blends());
    // Alpha adds up as coverage, so that a texture drawn to can be laid over something else.
    if (state.blends())
        glBlendFuncSeparate(ToGl(state.source), ToGl(state.destination), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    if (state.cull != CullMode::Off) glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

bool Mirrors(const Mat4& matrix) {
    return Vec3::Dot(Vec3::Cross(matrix.column(0).xyz(), matrix.column(1).xyz()), matrix.column(2).xyz()) < 0.f;
}

/// Where a draw's properties come from, the strongest first.
std::array<const PropertyBlock*, 4> PropertySources(const Draw& draw) {
    return {draw.properties, &draw.material->properties(), &Shader::globals(),
            &draw.material->shader()->source().defaults};
}

Vec4 VectorOf(std::span<const PropertyBlock* const> sources, PropertyId id) {
    for (const PropertyBlock* source : sources) {
        if (const Vec4* value = source ? source->FindVector(id) : nullptr) return *value;
    }
    return {};
}

const Texture& TextureOf(std::span<const PropertyBlock* const> sources, PropertyId id) {
    for (const PropertyBlock* source : sources) {
        const auto* texture = source ? source->FindTexture(id) : nullptr;
        if (texture && *texture) return **texture;
    }
    return *Texture::White();
}

/// The texture that a draw samples through a program's sampler: its own picture stands in for the main texture.
const Texture& SampledBy(const Draw& draw, std::span<const PropertyBlock* const> sources, PropertyId id) {
    static const PropertyId MAIN_TEXTURE = "_MainTex";
    return draw.texture && id == MAIN_TEXTURE ? *draw.texture : TextureOf(sources, id);
}

/// A single texel is read as the nearest, clamped, however its texture is filtered and wrapped.
bool SingleTexel(const Texture& texture) {
    return texture.width() == 1 && texture.height() == 1;
}

void SetVector(const GlProgram::Uniform& uniform, const Vec4& value) {
    switch (uniform.type) {
        case GL_FLOAT: return glUniform1f(uniform.location, value.x);
        case GL_FLOAT_VEC2: return glUniform2f(uniform.location, value.x, value.y);
        case GL_FLOAT_VEC3: return glUniform3f(uniform.location, value.x, value.y, value.z);
        default: return glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
    }
}

void SetMatrix(GLint location, const Mat4& matrix) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data());
}

GLuint FramebufferOf(const Surface& surface) {
    return surface.texture ? GlTexture::Framebuffer(*surface.texture) : 0;
}

/// What, besides the program, the driver makes a draw's code for: how it blends and tests depth, and how it samples
/// each texture, whose kind of pixels, filter, wrap and whether each side is a power of two make a difference.
uint64_t WarmUpKey(const GlProgram& program, const Draw& draw) {
    uint64_t key = 14695981039346656037ull;
    const auto mix = [&key](uint64_t value) { key = (key ^ value) * 1099511628211ull; };
    const DrawState state = StateOf(draw);
    mix(static_cast<uint64_t>(state.source));
    mix(static_cast<uint64_t>(state.destination));
    mix(static_cast<uint64_t>(state.cull));
    mix(static_cast<uint64_t>(state.depthWrite) << 1 | static_cast<uint64_t>(state.depthTest));
    const auto sources = PropertySources(draw);
    for (const PropertyId id : program.samplers) {
        const Texture& texture = SampledBy(draw, sources, id);
        const auto powerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
        mix(static_cast<uint64_t>(texture.format()));
        mix(static_cast<uint64_t>(texture.filter()));
        mix(static_cast<uint64_t>(texture.wrap()));
        mix(static_cast<uint64_t>(SingleTexel(texture)) << 2 | static_cast<uint64_t>(powerOfTwo(texture.width())) << 1 |
            static_cast<uint64_t>(powerOfTwo(texture.height())));
    }
    return key;
}

void Scissor(const PixelRect& area) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, std::max(area.width, 0), std::max(area.height, 0));
}

}  // namespace

GlDevice::GlDevice() {
    static uint32_t contexts = 0;
    m_serial = ++contexts;
    s_current = this;
    glDisable(GL_DITHER);
    GlTexture::OpenDevice();
    GlMesh::OpenDevice();
    for (const bool kept : {true, false}) {
        auto& mesh =
            m_warmUpMeshes.emplace_back(std::make_unique<Mesh>(std::vector<Vertex>(3), std::vector<uint32_t>{0, 1, 2}));
        if (kept) mesh->LeaveToDevice();
    }
}

GlDevice::~GlDevice() {
    glDeleteProgram(m_plainProgram);
    m_warmUpMeshes.clear();
    m_standIns.clear();
    GlMesh::CloseDevice();
    GlTexture::CloseDevice();
    s_current = nullptr;
}

GraphicsFacts GlDevice::Facts() const {
    const auto text = [](GLenum name) { return std::string(reinterpret_cast<const char*>(glGetString(name))); };
    GraphicsFacts facts{.vendor = text(GL_VENDOR), .version = text(GL_VERSION)};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
    facts.software = DrawsInSoftware(text(GL_RENDERER));
    return facts;
}

bool GlDevice::DrawsInSoftware(std::string_view renderer) {
    for (const char* softwareRenderer : {"llvmpipe", "softpipe", "SwiftShader", "Software"}) {
        if (renderer.find(softwareRenderer) != std::string_view::npos) return true;
    }
    return false;
}

void GlDevice::SetSurface(const Surface& surface) {
    m_viewport = surface.area;
    if (m_pass != Pass::None && surface.texture != m_screen.texture) m_varies = true;
    if (Fingerprinting()) MixBytes(&m_viewport, sizeof(m_viewport));
    if (m_pass == Pass::Rehearsal) return;
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(surface));
    glViewport(m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height);
}

void GlDevice::SetView(const DrawView& view) {
    m_view = view.view;
    m_viewProjection = view.projection * view.view;
    if (Fingerprinting()) {
        MixBytes(&view.position, sizeof(view.position));
        Checkpoint();
    }

    static const PropertyId CAMERA_POSITION = "u_cameraPosition";
    static const PropertyId SCREEN = "u_screen";
    const auto width = static_cast<float>(m_viewport.width);
    const auto height = static_cast<float>(m_viewport.height);
    Shader::globals().SetVector(CAMERA_POSITION, {view.position.x, view.position.y, view.position.z, 1.f});
    Shader::globals().SetVector(SCREEN, {width, height, 1.f / width, 1.f / height});
}

void GlDevice::ClearColor(Color color) {
    if (Fingerprinting()) MixBytes(&color, sizeof(color));
    if (m_pass != Pass::Rehearsal) glClearColor(color.r, color.g, color.b, color.a);
    Clear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::ClearDepth() {
    Clear(GL_DEPTH_BUFFER_BIT);
}

void GlDevice::ClearDepthToNearest(const PixelRect& area) {
    if (Fingerprinting()) {
        Mix(GL_DEPTH_BUFFER_BIT);
        MixBytes(&area, sizeof(area));
        Checkpoint();
    }
    if (!Drawing()) return;
    Scissor(area);
    glDepthMask(GL_TRUE);
    glClearDepthf(0.f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(1.f);
}

void GlDevice::ClearDepthAndStencil() {
    Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlDevice::Clear(unsigned buffers) {
    if (Fingerprinting()) {
        Mix(buffers);
        MixBytes(&m_viewport, sizeof(m_viewport));
        Checkpoint();
    }
    if (!Drawing()) return;
    Scissor(m_viewport);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClear(buffers);
}

void GlDevice::Execute(const Draw& draw) {
    if (!FrameCosts::enabled()) return Submit(draw);
    const auto start = FrameCosts::Clock::now();
    Submit(draw);
    // The rasteriser's threads draw later: a draw that holds up this one makes machine code for a new state, or waits.
    if (const double seconds = FrameCosts::SecondsSince(start); seconds >= SLOW_DRAW) {
        const auto& files = draw.material->shader()->source().files;
        FrameCosts::Add(fmt::format("draw of {}", files.empty() ? "?" : files.front()), seconds);
    }
}

void GlDevice::Submit(const Draw& draw) {
    if (m_pass == Pass::Rehearsal) {
        const GlProgram& program =
            GlShader::Program(*draw.material->shader(), draw.material->variant(), m_statistics.shadersCompiled);
        if (Fingerprinting()) Mix(program.name);
        if (!program.name) return;
        SetUniforms(program, draw, false);
        if (Fingerprinting()) Fingerprint(draw);
        return;
    }
    Drawing();
    if (!Prepare(draw, draw.material->variant())) return;

    size_t count = 0;
    const GLenum topology = draw.topology == Topology::Lines ? GL_LINES : GL_TRIANGLES;
    if (draw.mesh) {
        const Submesh submesh = draw.mesh->submesh(draw.submesh);
        count = submesh.indexCount;
        GlMesh::Bind(*draw.mesh);
        GlMesh::DrawSubmesh(*draw.mesh, submesh, topology);
    } else {
        const auto indices = draw.indices.empty() ? QuadIndices(draw.vertices.size() / 4) : draw.indices;
        count = indices.size();
        GlMesh::BindLoose(draw.vertices.data());
        glDrawRangeElements(topology, 0, draw.vertices.size() - 1, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            indices.data());
    }
    ++m_statistics.draws;
    m_statistics.triangles += static_cast<int>(count / 3);
}

void GlDevice::Send(const Mesh& mesh) {
    GlMesh::Bind(mesh);
    glBindVertexArray(0);
}

size_t GlDevice::WarmUpSteps(const Material& material, uint32_t variant) {
    // A material that may be drawn solid is drawn both ways in turn, as its alpha comes and goes.
    const size_t ways = material.shader()->source().solidWith ? 2 : 1;
    return ways * (1 + PictureSteps(Draw{.material = &material}, variant));
}

void GlDevice::WarmUp(const Material& material, uint32_t variant, size_t step) {
    // What a material samples at load is often a single texel that play replaces, as a sprite's picture replaces
    // the white of the main texture or a level's fog ramp a shader's default. The driver samples a texel alone in
    // other code than a picture, and a picture by its kind of pixels and by whether its sides are powers of two, so
    // the pictures' ways are warmed up too, with stand-ins of the kinds that the shader says play puts in its place.
    const size_t perWay = 1 + PictureSteps(Draw{.material = &material}, variant);
    const Draw draw{.material = &material, .solid = step / perWay == 1};
    if (const size_t picture = step % perWay; picture > 0) {
        WarmUpWithPictures(draw, variant, picture - 1);
    } else {
        WarmUpAsGiven(draw, variant);
    }
}

std::span<const PictureKind> GlDevice::PicturesFor(const Shader& shader, PropertyId sampler) {
    // A shader that names the samplers that play fills leaves the others' texels as they are, as a text's face
    // texture stays white under its glyphs; one that names none has pictures put in place of all of them.
    static constexpr std::array<PictureKind, 1> POWERS_OF_TWO{PictureKind::PowerOfTwo};
    const auto& pictures = shader.source().pictures;
    for (const auto& [id, kinds] : pictures) {
        if (id == sampler) return kinds;
    }
    return pictures.empty() ? std::span<const PictureKind>(POWERS_OF_TWO) : std::span<const PictureKind>();
}

size_t GlDevice::PictureSteps(const Draw& draw, uint32_t variant) {
    const GlProgram& program = GlShader::Program(*draw.material->shader(), variant, m_statistics.shadersCompiled);
    const auto sources = PropertySources(draw);
    size_t steps = 0;
    for (const PropertyId id : program.samplers) {
        if (SingleTexel(SampledBy(draw, sources, id)))
            steps = std::max(steps, PicturesFor(*draw.material->shader(), id).size());
    }
    return steps;
}

void GlDevice::WarmUpWithPictures(const Draw& draw, uint32_t variant, size_t kind) {
    const GlProgram& program = GlShader::Program(*draw.material->shader(), variant, m_statistics.shadersCompiled);
    if (!program.name) return;
    PropertyBlock pictures = draw.properties ? *draw.properties : PropertyBlock();
    const auto sources = PropertySources(draw);
    for (const PropertyId id : program.samplers) {
        const Texture& texture = SampledBy(draw, sources, id);
        const std::span<const PictureKind> kinds = PicturesFor(*draw.material->shader(), id);
        if (!SingleTexel(texture) || kinds.empty()) continue;
        // A sampler with fewer kinds than another keeps to its last while the other's are warmed up.
        pictures.SetTexture(id, StandIn(texture, kinds[std::min(kind, kinds.size() - 1)]));
    }
    Draw withPictures = draw;
    withPictures.properties = &pictures;
    withPictures.texture = nullptr;
    WarmUpAsGiven(withPictures, variant);
}

const std::shared_ptr<Texture>& GlDevice::StandIn(const Texture& texture, PictureKind kind) {
    const auto key = std::tuple(texture.format(), texture.filter(), texture.wrap(), kind);
    std::shared_ptr<Texture>& standIn = m_standIns[key];
    if (!standIn) {
        const int width = kind == PictureKind::NotPowerOfTwo || kind == PictureKind::Wide ? 3 : 2;
        const int height = kind == PictureKind::NotPowerOfTwo ? 3 : 2;
        standIn = std::make_shared<Texture>(width, height,
                                            kind == PictureKind::Alpha ? TextureFormat::Alpha : texture.format());
        standIn->setFilter(texture.filter());
        standIn->setWrap(texture.wrap());
    }
    return standIn;
}

void GlDevice::WarmUpAsGiven(const Draw& draw, uint32_t variant) {
    const GlProgram& program = GlShader::Program(*draw.material->shader(), variant, m_statistics.shadersCompiled);
    // The copies of one material, as each creature of a pool has, would only have the same code made again.
    if (!program.name || !program.warmed.insert(WarmUpKey(program, draw)).second) return;
    if (!Prepare(draw, variant)) return;
    ++m_statistics.warmUps;
    // A software renderer makes its machine code at the first draw, even of a triangle without area, and makes it
    // again for each way that draws hand it vertices: straight from memory, from a mesh kept on the device, and from
    // one sent again as it changes.
    static const std::array<Vertex, 3> POINT{};
    GlMesh::BindLoose(POINT.data());
    glDrawArrays(GL_TRIANGLES, 0, POINT.size());
    for (const std::unique_ptr<Mesh>& mesh : m_warmUpMeshes) {
        GlMesh::Bind(*mesh);
        GlMesh::DrawSubmesh(*mesh, mesh->submesh(0), GL_TRIANGLES);
    }
    glBindVertexArray(0);
    // It holds what it made for those draws until its threads have drawn them: waiting for them here keeps a whole
    // level's warm-up from being held at once, some 13 MB at the peak of a run's loading.
    glFinish();
}

bool GlDevice::Prepare(const Draw& draw, uint32_t variant) {
    const GlProgram& program = GlShader::Program(*draw.material->shader(), variant, m_statistics.shadersCompiled);
    if (Fingerprinting()) Mix(program.name);
    if (!program.name) return false;
    glUseProgram(program.name);
    SetUniforms(program, draw, true);
    SetState(StateOf(draw), Mirrors(draw.transform));
    SetMask(draw.mask);
    if (Fingerprinting()) Fingerprint(draw);
    return true;
}

void GlDevice::SetUniforms(const GlProgram& program, const Draw& draw, bool send) {
    const bool mix = Fingerprinting();
    if (send) {
        SetMatrix(program.model, draw.transform);
        SetMatrix(program.view, m_view);
        SetMatrix(program.viewProjection, m_viewProjection);
        SetMatrix(program.modelViewProjection, m_viewProjection * draw.transform);
    }
    if (mix) {
        MixBytes(draw.transform.data(), sizeof(float) * 16);
        MixBytes(m_view.data(), sizeof(float) * 16);
        MixBytes(m_viewProjection.data(), sizeof(float) * 16);
    }

    const auto sources = PropertySources(draw);
    for (const GlProgram::Uniform& uniform : program.vectors) {
        const Vec4 value = VectorOf(sources, uniform.id);
        if (send) SetVector(uniform, value);
        if (mix) MixBytes(&value, sizeof(value));
    }
    for (GLenum unit = GL_TEXTURE0; const PropertyId id : program.samplers) {
        const Texture& texture = SampledBy(draw, sources, id);
        if (send) {
            glActiveTexture(unit++);
            GlTexture::Bind(texture);
        } else {
            GlTexture::MarkDrawn(texture);
        }
        if (!mix) continue;
        // Once sent, pixels have a number that no others had; those still to be sent differ from all sent before, and
        // those that a camera drew may differ under the same commands.
        const std::optional<uint64_t> sent = GlTexture::SentAs(texture);
        if (!sent) m_varies = true;
        Mix(sent.value_or(0));
        Mix(static_cast<uint64_t>(texture.filter()) << 8 | static_cast<uint64_t>(texture.wrap()) << 4 |
            static_cast<uint64_t>(texture.format()));
    }
}

void GlDevice::SetMask(const DrawMask& mask) {
    if (mask.clip) {
        const auto pixel = [](float fraction, int start, int length) {
            return start + static_cast<int>(std::lround(std::clamp(fraction, 0.f, 1.f) * static_cast<float>(length)));
        };
        const Rect& clip = *mask.clip;
        const int left = pixel(clip.x, m_viewport.x, m_viewport.width);
        const int bottom = pixel(clip.y, m_viewport.y, m_viewport.height);
        Scissor({left, bottom, pixel(clip.x + clip.width, m_viewport.x, m_viewport.width) - left,
                 pixel(clip.y + clip.height, m_viewport.y, m_viewport.height) - bottom});
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    glColorMask(mask.writesColor, mask.writesColor, mask.writesColor, mask.writesColor);
    Switch(GL_STENCIL_TEST, mask.stencil != StencilMode::Off);
    if (mask.stencil == StencilMode::Off) return;
    static constexpr GLenum ON_PASS[] = {GL_KEEP, GL_KEEP, GL_INCR, GL_DECR};
    glStencilFunc(GL_EQUAL, mask.reference, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, ON_PASS[static_cast<size_t>(mask.stencil)]);
}

std::span<const uint32_t> GlDevice::QuadIndices(size_t quads) {
    for (auto corner = static_cast<uint32_t>(m_quadIndices.size() / 6 * 4); corner < quads * 4; corner += 4)
        m_quadIndices.insert(m_quadIndices.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
    return std::span(m_quadIndices).first(quads * 6);
}

void GlDevice::Copy(const Surface& from, const Surface& to) {
    if (m_pass != Pass::None) m_varies = true;
    if (!Drawing()) return;
    const GLuint source = FramebufferOf(from);
    const GLuint destination = FramebufferOf(to);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glDisable(GL_SCISSOR_TEST);
    const PixelRect& a = from.area;
    const PixelRect& b = to.area;
    const bool stretches = a.width != b.width || a.height != b.height;
    const bool smooth = stretches && !(from.texture && from.texture->filter() == TextureFilter::Nearest);
    glBlitFramebuffer(a.x, a.y, a.x + a.width, a.y + a.height, b.x, b.y, b.x + b.width, b.y + b.height,
                      GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
}

void GlDevice::Read(const Surface& from, std::span<uint8_t> bytes) {
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferOf(from));
    glReadPixels(from.area.x, from.area.y, from.area.width, from.area.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
}

void GlDevice::BeginFrame(const Surface& screen, bool rehearsal) {
    m_pass = rehearsal ? Pass::Rehearsal : Pass::Drawing;
    m_screen = screen;
    m_fingerprint = 0xcbf29ce484222325ull;
    // The window's buffers are swapped, and hold no picture for a frame to find again.
    m_varies = !screen.texture;
    m_differs = false;
    m_checkpoints.clear();
    // The texture that stands in for the screen is made anew only at a new size.
    Mix(reinterpret_cast<uintptr_t>(screen.texture));
    MixBytes(&screen.area, sizeof(screen.area));
}

bool GlDevice::EndFrame(bool whole) {
    if (m_pass == Pass::Drawing) LetGoOfPictures();
    const Pass pass = std::exchange(m_pass, Pass::None);
    if (!whole) m_varies = true;
    const std::optional<uint64_t> drawn = m_varies || m_differs ? std::nullopt : std::optional(m_fingerprint);
    const bool same = drawn && drawn == m_held;
    // A frame that follows one drawn while the screen moved, and gives again all that its fingerprint took, has most
    // likely come to rest with it: the next frame is rehearsed against this one rather than drawn to find that out.
    const bool settled = pass == Pass::Drawing && drawn && m_heldMoves && !m_heldCheckpoints.empty() &&
                         m_checkpoints.size() >= m_heldCheckpoints.size() &&
                         std::equal(m_heldCheckpoints.begin(), m_heldCheckpoints.end(), m_checkpoints.begin());
    m_steady = same || settled;
    if (pass == Pass::Drawing) {
        m_held = drawn;
        m_heldMoves = !same;
        std::swap(m_heldCheckpoints, m_checkpoints);
    }
    if (pass == Pass::Rehearsal && same) ++m_framesRepeated;
    return same;
}

void GlDevice::LetGoOfPictures() {
    if (!m_plainProgram) {
        static constexpr std::array<const char*, 2> STAGES{
            "#version 300 es\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n",
            "#version 300 es\nprecision mediump float;\nout vec4 color;\nvoid main() { color = vec4(0.0); }\n"};
        m_plainProgram = glCreateProgram();
        for (const GLenum kind : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
            const GLuint stage = glCreateShader(kind);
            glShaderSource(stage, 1, &STAGES[kind == GL_FRAGMENT_SHADER], nullptr);
            glCompileShader(stage);
            glAttachShader(m_plainProgram, stage);
            glDeleteShader(stage);
        }
        glLinkProgram(m_plainProgram);
    }
    // The driver takes up the program's lack of samplers at a draw, here of a triangle without area, which shades
    // nothing. In the same state whatever the frame drew last, so that the driver makes its code once.
    for (const GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE}) glDisable(capability);
    glUseProgram(m_plainProgram);
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool GlDevice::Drawing() {
    if (m_pass == Pass::None) m_held.reset();
    return m_pass != Pass::Rehearsal;
}

void GlDevice::Checkpoint() {
    // Up to where the held frame's fingerprint was taken, each command must leave the same one as it did there. From
    // the first that does not, a rehearsal has failed, and a frame drawn while the screen moves will most likely be
    // followed by another that differs, so neither takes the rest of its fingerprint. A frame that changes a still
    // screen takes it whole, since the next frame may well draw it again.
    const size_t step = m_checkpoints.size();
    m_checkpoints.push_back(m_fingerprint);
    if (step < m_heldCheckpoints.size() && m_heldCheckpoints[step] != m_fingerprint &&
        (m_pass == Pass::Rehearsal || m_heldMoves))
        m_differs = true;
}

void GlDevice::MixBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint64_t word = 0;
    for (; size >= sizeof(word); bytes += sizeof(word), size -= sizeof(word)) {
        std::memcpy(&word, bytes, sizeof(word));
        Mix(word);
    }
    word = size;
    if (size > 0) std::memcpy(&word, bytes, size);
    Mix(word << 8 | size);
}

void GlDevice::Fingerprint(const Draw& draw) {
    const DrawState state = StateOf(draw);
    Mix(static_cast<uint64_t>(state.source) << 32 | static_cast<uint64_t>(state.destination) << 16 |
        static_cast<uint64_t>(state.cull) << 2 | static_cast<uint64_t>(state.depthWrite) << 1 |
        static_cast<uint64_t>(state.depthTest));
    const DrawMask& mask = draw.mask;
    Mix(static_cast<uint64_t>(mask.clip.has_value()) << 32 | static_cast<uint64_t>(mask.stencil) << 16 |
        static_cast<uint64_t>(mask.reference) << 1 | static_cast<uint64_t>(mask.writesColor));
    if (mask.clip) MixBytes(&*mask.clip, sizeof(*mask.clip));
    Mix(static_cast<uint64_t>(draw.topology));
    if (draw.mesh) {
        Mix(reinterpret_cast<uintptr_t>(draw.mesh));
        Mix(static_cast<uint64_t>(draw.mesh->version()) << 32 | static_cast<uint32_t>(draw.submesh));
    } else {
        MixBytes(draw.vertices.data(), draw.vertices.size_bytes());
        MixBytes(draw.indices.data(), draw.indices.size_bytes());
    }
    Checkpoint();
}

void GlDevice::Finish() {
    glFinish();
}

void GlDevice::ReleaseCompiler() {
    if (m_statistics.shadersCompiled == m_compiledBeforeRelease) return;
    m_compiledBeforeRelease = m_statistics.shadersCompiled;
    ++m_statistics.compilerReleases;
    glReleaseShaderCompiler();
    ProcessMemory::ReturnUnused();
}

}  // namespace engine
