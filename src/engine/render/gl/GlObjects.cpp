/*
 * Keeps the device's copies of textures, meshes and shaders in step with the engine's assets. A
 * copy is claimed for the open context on first use, which makes its GL names anew, and after that
 * a bind sends only what has changed. Once sent, some pictures and meshes give up their bytes in
 * main memory. The reader functions installed by the `OpenDevice` methods can fetch those bytes
 * back, so the `CloseDevice` methods have to run while the context still works. Shaders follow the
 * same claim, but compile one variant at a time, when it is first asked for.
 */
#include "engine/render/gl/GlObjects.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/LiveObjects.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/gl/GlDevice.h"

namespace engine {
namespace {

/// A mesh that no longer changes keeps on the device only what it uses: the bytes of a vertex before its free `uv2`,
/// when every vertex leaves that at zero, and indices of 16 bits when its vertices are few enough for them.
constexpr size_t PACKED_STRIDE = offsetof(Vertex, uv2);

/// `base` is an address, or zero for the bound buffer. Without `uv2`, the shaders read it as zero.
void DescribeVertices(uintptr_t base, GLsizei stride = sizeof(Vertex), bool uv2 = true) {
    struct Input {
        GLint size;
        GLenum type;
        size_t offset;
    };
    // In the order of the locations in a shader's preamble.
    static constexpr Input INPUTS[] = {{3, GL_FLOAT, offsetof(Vertex, position)},
                                       {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                                       {2, GL_FLOAT, offsetof(Vertex, uv)},
                                       {3, GL_FLOAT, offsetof(Vertex, normal)},
                                       {4, GL_FLOAT, offsetof(Vertex, uv2)}};
    for (GLuint location = 0; location < std::size(INPUTS); ++location) {
        const Input& input = INPUTS[location];
        if (!uv2 && input.offset == offsetof(Vertex, uv2)) {
            // The vertex array remembers that the input is disabled, but the constant belongs to
            // the context, so nothing else may set another value at this location. GL starts it at
            // 0, 0, 0, 1, so without the second call w would read as one.
            glDisableVertexAttribArray(location);
            glVertexAttrib4f(location, 0.f, 0.f, 0.f, 0.f);
            continue;
        }
        glEnableVertexAttribArray(location);
        // Bytes are normalized, so a color byte of 255 reaches the shader as 1; floats pass
        // unchanged. When a buffer is bound, this call also records which one, so it can be
        // unbound afterwards.
        glVertexAttribPointer(location, input.size, input.type, input.type != GL_FLOAT, stride,
                              reinterpret_cast<const void*>(base + input.offset));
    }
}

// One vertex with a nonzero component keeps the field for the whole mesh, since its vertices share
// one stride. An empty mesh gives false.
bool UsesUv2(std::span<const Vertex> vertices) {
    return std::ranges::any_of(vertices, [](const Vertex& vertex) {
        return vertex.uv2.x != 0.f || vertex.uv2.y != 0.f || vertex.uv2.z != 0.f || vertex.uv2.w != 0.f;
    });
}

/// The compiler starts each message with a file's number; this puts the file's name there.
std::string NameFiles(const std::string& log, const ShaderSource& source) {
    std::string named;
    for (size_t start = 0; start < log.size();) {
        // The last line may lack a line break; `find` then gives `npos`, which is cut to the end
        // of the log, and the step past it ends the loop.
        const size_t end = std::min(log.find('\n', start), log.size());
        size_t file = 0;
        // With "a.shader" as file 0, the line "0:12: error" becomes "a.shader:12: error". A line
        // that does not start with a number leaves `rest` at its start, so it is kept whole.
        const auto [rest, error] = std::from_chars(&log[start], log.data() + end, file);
        named += "\n  ";
        if (error == std::errc{} && file < source.files.size()) named += source.files[file];
        named.append(rest, log.data() + end);
        start = end + 1;
    }
    return named;
}

// The shader and program calls share one signature, so the caller passes the one that suits
// `object`. A longer log is cut to the buffer, and `length` leaves out the closing zero, so the
// resize drops that and the padding.
std::string InfoLog(GLuint object, decltype(glGetShaderInfoLog) read) {
    std::string log(4096, '\0');
    GLsizei length = 0;
    read(object, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(length);
    return log;
}

/// Gives the compiler's complaints, if it failed.
std::optional<std::string> AttachStage(GLuint program, GLenum kind, const std::string& text) {
    const GLuint stage = glCreateShader(kind);
    const char* start = text.c_str();
    glShaderSource(stage, 1, &start, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    std::optional<std::string> failure;
    if (!compiled) failure = InfoLog(stage, glGetShaderInfoLog);
    // The stage is attached even if it failed to compile: the program then holds the last claim on
    // it, and deleting the program in `Link` frees it too.
    glAttachShader(program, stage);
    glDeleteShader(stage);
    return failure;
}

/// A linked program no longer needs its stages, which were marked for deletion as they were attached: detaching them
/// lets the driver free their compiled code.
void DetachStages(GLuint program) {
    std::array<GLuint, 2> stages{};
    GLsizei count = 0;
    glGetAttachedShaders(program, static_cast<GLsizei>(stages.size()), &count, stages.data());
    for (GLsizei i = 0; i < count; ++i) glDetachShader(program, stages[i]);
}

// Gives the program's name, or 0 after logging what went wrong. The first stage to fail ends the
// work, so errors in the fragment stage show up only once the vertex stage compiles. `source` must
// have at least one file, because the log names the first.
GLuint Link(const ShaderSource& source, uint32_t variant) {
    const GLuint program = glCreateProgram();
    std::optional<std::string> failure = AttachStage(program, GL_VERTEX_SHADER, source.VertexText(variant));
    if (!failure) failure = AttachStage(program, GL_FRAGMENT_SHADER, source.FragmentText(variant));
    if (!failure) {
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) {
            DetachStages(program);
            return program;
        }
        failure = InfoLog(program, glGetProgramInfoLog);
    }
    Log::Error("The shader {} does not compile:{}", source.files.front(), NameFiles(*failure, source));
    glDeleteProgram(program);
    return 0;
}

void FindUniforms(GlProgram& program) {
    // A variant that does not use one of these gets -1, a location that GL's uniform calls ignore.
    program.model = glGetUniformLocation(program.name, "u_model");
    program.view = glGetUniformLocation(program.name, "u_view");
    program.viewProjection = glGetUniformLocation(program.name, "u_viewProjection");
    program.modelViewProjection = glGetUniformLocation(program.name, "u_modelViewProjection");

    // `glUniform1i` below writes to the program in use, so this one has to be in use first. It
    // stays so on return.
    glUseProgram(program.name);
    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, index, name.size(), nullptr, &size, &type, name.data());
        const GLint location = glGetUniformLocation(program.name, name.data());
        if (type == GL_SAMPLER_2D) {
            // A sampler's unit is its place in `samplers`: the first found reads unit 0, the
            // second unit 1. The unit has to be set before the name is added, while the size is
            // still that place.
            glUniform1i(location, static_cast<GLint>(program.samplers.size()));
            program.samplers.emplace_back(name.data());
        } else if (type != GL_FLOAT_MAT4) {
            // Matrices stay out of this list; those the engine sets itself were looked up by name
            // above.
            program.vectors.push_back({name.data(), location, type});
        }
    }
}

}  // namespace

// With no device open nothing is current, so an asset that outlives the device makes no GL calls
// when it is destroyed.
bool GlObject::current() const {
    return GlDevice::Current() && GlDevice::Current()->serial() == m_context;
}

// Needs an open device. It answers true once for each context the copy meets, and the caller then
// overwrites the old names without deleting them, since they ended with their context.
bool GlObject::Claim() {
    if (current()) return false;
    m_context = GlDevice::Current()->serial();
    return true;
}

GlTexture::~GlTexture() {
    // A number from a closed context may by now name something else in the new one, and deleting
    // it would destroy that. Names still at zero are ignored by the delete calls.
    if (!current()) return;
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteTextures(1, &m_texture);
}

void GlTexture::MarkDrawn(const Texture& texture) {
    // Holds the first frame after the draw: a texture drawn in frame 7 gets 8.
    texture.m_drawnBefore = Time::FrameCount() + 1;
}

void GlTexture::Bind(const Texture& texture) {
    MarkDrawn(texture);
    texture.m_gpu.Get<GlTexture>().Update(texture);
}

std::optional<uint64_t> GlTexture::SentAs(const Texture& texture) {
    const GlTexture& copy = texture.m_gpu.Get<GlTexture>();
    // A new size or a waiting rectangle means that the device's pixels lag behind. Drawing into a
    // framebuffer changes pixels without passing through `Update`, so no number could stand for
    // them.
    if (!copy.current() || copy.m_framebuffer || copy.m_width != texture.width() || copy.m_height != texture.height() ||
        !texture.m_changed.empty())
        return std::nullopt;
    return copy.m_sent;
}

// Makes the framebuffer on first use and returns the same one afterwards. A new one is left bound
// but an existing one is not, so a caller cannot rely on the binding. `Update` comes first because
// it makes the texture that the colors are drawn into.
GLuint GlTexture::Framebuffer(const RenderTexture& target) {
    GlTexture& copy = target.m_gpu.Get<GlTexture>();
    copy.Update(target);
    if (copy.m_framebuffer) return copy.m_framebuffer;

    glGenRenderbuffers(1, &copy.m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, copy.m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width(), target.height());
    glGenFramebuffers(1, &copy.m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.m_texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, copy.m_depth);
    return copy.m_framebuffer;
}

void GlTexture::Update(const Texture& texture) {
    const bool fresh = Claim();
    if (fresh) {
        glGenTextures(1, &m_texture);
        // These names belonged to the old context. Zero makes `Framebuffer` build new ones, and
        // the empty sampling differs from any key, so `SetSampling` runs for the new texture.
        m_framebuffer = m_depth = 0;
        m_sampling.reset();
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);

    // These are settled before anything is sent, because `SendRows` takes over the new size and
    // empties the list of changed rectangles.
    const bool whole = fresh || m_width != texture.width() || m_height != texture.height();
    const bool changed = whole || !texture.m_changed.empty();
    const bool resampled = m_sampling != Sampling(texture);
    if (changed) SendRows(texture, whole);
    // The counter is shared by all textures and raised before use, so no two uploads get the same
    // number and 0 never stands for one.
    if (changed) m_sent = ++s_latestSent;
    if (resampled) SetSampling(texture);
    // The smaller levels are made from the largest, so they are stale after a change of pixels.
    // They are also made when the filter has just become mipmapped, since until then nothing kept
    // them up to date.
    if ((changed || resampled) && texture.filter() == TextureFilter::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // The device now holds the picture, so the memory is given back; swapping with an empty vector
    // frees it, where `clear` would keep the capacity. This is limited to RGBA, the layout
    // `ReadBack` reads, and to times when a reader is installed to bring the bytes back.
    if (whole && texture.m_decoded && texture.format() == TextureFormat::Rgba && Texture::s_deviceReader) {
        std::vector<uint8_t>().swap(texture.m_bytes);
        texture.m_onDeviceOnly = true;
    }
}

void GlTexture::OpenDevice() {
    // Having a reader here is what lets `Update` drop a picture's bytes.
    Texture::s_deviceReader = &GlTexture::ReadBack;
}

void GlTexture::CloseDevice() {
    LiveObjects::Visit([](Trackable& object) {
        // What a set-aside picture lacks waits in its file, which outlives the device.
        if (const auto* texture = dynamic_cast<const Texture*>(&object); texture && !texture->setAside())
            texture->Fetch();
    });
    // From here on `Update` leaves the bytes in memory. This comes after the visit, so that the
    // reader is still there while pictures are fetched.
    Texture::s_deviceReader = nullptr;
}

void GlTexture::ReadBack(const Texture& texture, std::span<uint8_t> bytes) {
    const GlTexture& copy = texture.m_gpu.Get<GlTexture>();
    // Leaves `bytes` untouched if the device holds no copy of this size. Otherwise `bytes` needs
    // room for four bytes a pixel.
    if (!copy.current() || copy.m_width != texture.width() || copy.m_height != texture.height()) return;
    // A read can come in the middle of drawing, so the caller's framebuffer is put back at the
    // end.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint framebuffer = 0;
    // OpenGL ES cannot read a texture directly, only a framebuffer, so the texture is attached to
    // a temporary one.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.m_texture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, copy.m_width, copy.m_height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glDeleteFramebuffers(1, &framebuffer);
}

void GlTexture::SendRows(const Texture& texture, bool whole) {
    const bool rgba = texture.format() == TextureFormat::Rgba;
    const GLenum layout = rgba ? GL_RGBA : GL_RED;
    // A null pointer makes `glTexImage2D` reserve the storage without filling it, as for a texture
    // that has no pixels of its own.
    const uint8_t* bytes = texture.bytes().empty() ? nullptr : texture.bytes().data();
    const FrameCosts::Scope cost("texture upload");
    m_width = texture.width();
    m_height = texture.height();
    // Rows follow each other without padding. An alpha picture 5 pixels wide has rows of 5 bytes,
    // which GL's default alignment of 4 would take for 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole) {
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, m_width, m_height, 0, layout, GL_UNSIGNED_BYTE, bytes);
    } else if (bytes) {
        // Only the pixels changed, read out of the whole picture's rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
        for (const PixelRect& rect : texture.m_changed) {
            // In an RGBA picture 100 pixels wide, a rectangle at x 10, y 2 starts at byte (2 * 100
            // + 10) * 4 = 840. The row length set above then steps from row to row of the picture,
            // not of the rectangle.
            glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, layout, GL_UNSIGNED_BYTE,
                            bytes + (static_cast<size_t>(rect.y) * m_width + rect.x) * texture.bytesPerPixel());
        }
        // The row length holds for the whole context, and would skew later uploads of other
        // widths.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    texture.m_changed.clear();
}

GlTexture::SamplingKey GlTexture::Sampling(const Texture& texture) {
    return {texture.filter(), texture.wrap(), texture.width() == 1 && texture.height() == 1};
}

void GlTexture::SetSampling(const Texture& texture) {
    m_sampling = Sampling(texture);
    // A single texel reads the same however it is filtered and wrapped, and the nearest is the cheapest to read.
    const bool single = std::get<2>(*m_sampling);
    const GLint magnify = single || texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // One level only: blending two doubles the cost of a pixel.
    const GLint minify = !single && texture.filter() == TextureFilter::Mipmapped ? GL_LINEAR_MIPMAP_NEAREST : magnify;
    const GLint wrap = !single && texture.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The single channel is stored as red. The swizzle makes the shader read white with that value
    // as alpha: a stored 255 reads as 1, 1, 1, 1 and a stored 0 as 1, 1, 1, 0.
    if (texture.format() == TextureFormat::Alpha) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

GlMesh::~GlMesh() {
    if (!current()) return;
    glDeleteVertexArrays(1, &m_array);
    glDeleteBuffers(2, m_buffers.data());
}

void GlMesh::Bind(const Mesh& mesh) {
    GlMesh& copy = mesh.m_gpu.Get<GlMesh>();
    const bool fresh = copy.Claim();
    if (fresh) {
        glGenVertexArrays(1, &copy.m_array);
        glGenBuffers(2, copy.m_buffers.data());
    }
    // Bound before the version is compared, since the caller draws from it even if nothing has to
    // be sent.
    glBindVertexArray(copy.m_array);
    if (!fresh && copy.m_version == mesh.version()) return;

    const FrameCosts::Scope cost("mesh upload");
    copy.m_version = mesh.version();
    // A first upload is taken to be the last; a mesh sent again in the same context has shown that
    // it changes.
    const GLenum usage = fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    const std::vector<Vertex>& vertices = mesh.vertices();
    const std::vector<uint32_t>& indices = mesh.indices();
    // Only what stays on the device alone is packed: a mesh that changes is sent as it stands, each time.
    const bool packed = mesh.leftToDevice() && Mesh::s_deviceReader;
    copy.m_uv2 = !packed || UsesUv2(vertices);
    // 65536 vertices still fit, as their highest index is 65535.
    copy.m_shortIndices = packed && vertices.size() <= std::numeric_limits<uint16_t>::max() + size_t{1};

    glBindBuffer(GL_ARRAY_BUFFER, copy.m_buffers[0]);
    if (copy.m_uv2) {
        glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices) * sizeof(Vertex), vertices.data(), usage);
    } else {
        std::vector<std::byte> bytes(vertices.size() * PACKED_STRIDE);
        for (size_t i = 0; i < vertices.size(); ++i)
            std::memcpy(&bytes[i * PACKED_STRIDE], &vertices[i], PACKED_STRIDE);
        glBufferData(GL_ARRAY_BUFFER, std::ssize(bytes), bytes.data(), usage);
    }
    // The bound vertex array records this buffer, so binding the array later brings the indices
    // along. For that reason it is not unbound below, as the vertex buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.m_buffers[1]);
    if (copy.m_shortIndices) {
        const std::vector<uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(shorts) * sizeof(uint16_t), shorts.data(), usage);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(indices) * sizeof(uint32_t), indices.data(), usage);
    }
    // Has to run while the vertex buffer is bound, since with a base of 0 the offsets refer to
    // that buffer.
    DescribeVertices(0, copy.m_uv2 ? sizeof(Vertex) : PACKED_STRIDE, copy.m_uv2);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // A skinned mesh keeps its vertices in memory. For others the counts are noted before the
    // swaps, which leave both vectors empty with their memory freed.
    if (mesh.leftToDevice() && mesh.boneWeights().empty() && Mesh::s_deviceReader) {
        mesh.Measure();
        mesh.m_deviceVertexCount = mesh.m_vertices.size();
        mesh.m_deviceIndexCount = mesh.m_indices.size();
        std::vector<Vertex>().swap(mesh.m_vertices);
        std::vector<uint32_t>().swap(mesh.m_indices);
        mesh.m_onDeviceOnly = true;
    }
}

void GlMesh::DrawSubmesh(const Mesh& mesh, Submesh submesh, unsigned topology) {
    const GlMesh& copy = mesh.m_gpu.Get<GlMesh>();
    const size_t indexSize = copy.m_shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
    // The offset is in bytes: a submesh starting at index 300 begins at byte 600 with short
    // indices and at 1200 with long ones. The layout is the one that the last `Bind` chose.
    glDrawElements(topology, static_cast<GLsizei>(submesh.indexCount),
                   copy.m_shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(submesh.firstIndex * indexSize));
}

void GlMesh::OpenDevice() {
    Mesh::s_deviceReader = &GlMesh::ReadBack;
}

void GlMesh::CloseDevice() {
    // The context must still be current here, because `ReadBack` returns without a word when it is
    // not.
    LiveObjects::Visit([](Trackable& object) {
        const auto* mesh = dynamic_cast<const Mesh*>(&object);
        if (!mesh) return;
        // What a released mesh lacks waits in its file, which outlives the device.
        if (mesh->m_onDeviceOnly) mesh->FetchFromDevice();
        // The next device holds none of what this one did.
        mesh->m_readBack = false;
    });
    Mesh::s_deviceReader = nullptr;
}

void GlMesh::ReadBack(const Mesh& mesh, std::span<Vertex> vertices, std::span<uint32_t> indices) {
    const GlMesh& copy = mesh.m_gpu.Get<GlMesh>();
    if (!copy.current()) return;
    GLint array = 0;
    // Binding the index buffer below changes whichever vertex array is bound, so the mesh's own is
    // bound for the read and the caller's put back afterwards.
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    glBindVertexArray(copy.m_array);
    const auto read = [](GLenum target, GLuint buffer, size_t expected, const std::function<void(const void*)>& use) {
        glBindBuffer(target, buffer);
        GLint size = 0;
        glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
        // The spans must have the counts that were sent. If the sizes differ, or the mapping
        // fails, the span stays as the caller left it and nothing is read beyond the buffer.
        if (expected == 0 || std::cmp_not_equal(size, expected)) return;
        if (const void* bytes = glMapBufferRange(target, 0, size, GL_MAP_READ_BIT)) {
            use(bytes);
            glUnmapBuffer(target);
        }
    };
    const size_t stride = copy.m_uv2 ? sizeof(Vertex) : PACKED_STRIDE;
    read(GL_ARRAY_BUFFER, copy.m_buffers[0], vertices.size() * stride, [&](const void* bytes) {
        const auto* from = static_cast<const std::byte*>(bytes);
        for (size_t i = 0; i < vertices.size(); ++i) {
            // Packed bytes stop before `uv2`, so the copy starts from a fresh vertex and keeps
            // nothing of what the span held.
            vertices[i] = Vertex{};
            std::memcpy(&vertices[i], from + i * stride, stride);
        }
    });
    const size_t indexSize = copy.m_shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
    read(GL_ELEMENT_ARRAY_BUFFER, copy.m_buffers[1], indices.size() * indexSize, [&](const void* bytes) {
        if (!copy.m_shortIndices) {
            std::memcpy(indices.data(), bytes, indices.size_bytes());
            return;
        }
        const std::span shorts(static_cast<const uint16_t*>(bytes), indices.size());
        std::ranges::copy(shorts, indices.begin());
    });
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(static_cast<GLuint>(array));
}

void GlMesh::BindLoose(const Vertex* vertices) {
    // Vertices can be read straight from memory only through the default vertex array, and only
    // with no vertex buffer bound, or the address would count as an offset into it. `Bind` and
    // `ReadBack` leave none bound. The vertices have to stay in place until the draw is done.
    glBindVertexArray(0);
    DescribeVertices(reinterpret_cast<uintptr_t>(vertices));
}

GlShader::~GlShader() {
    if (!current()) return;
    for (const auto& [variant, program] : m_programs) glDeleteProgram(program.name);
}

const GlProgram& GlShader::Program(const Shader& shader, uint32_t variant, int& compiledCount) {
    GlShader& copy = shader.m_gpu.Get<GlShader>();
    // The old programs went with their context, so their entries are dropped without deleting
    // anything on the device.
    if (copy.Claim()) copy.m_programs.clear();
    // The entry is made before compiling and stays if that fails, with the name 0, so a broken
    // variant is not compiled again at each draw. Adding other variants does not move it, so the
    // returned reference holds until the programs are cleared or the shader is destroyed.
    const auto [entry, added] = copy.m_programs.try_emplace(variant);
    GlProgram& program = entry->second;
    if (added && !shader.source().files.empty()) {
        const FrameCosts::Scope cost("shader compile");
        ++compiledCount;
        program.name = Link(shader.source(), variant);
        if (program.name) FindUniforms(program);
    }
    return program;
}

}  // namespace engine
