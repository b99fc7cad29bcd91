/*
 * Writes a figure as binary glTF, growing a JSON tree and one binary buffer side by side: `Store`
 * appends raw values to the buffer and returns the index of the accessor that describes them. The
 * order in `Write` matters. Bones come first, so that a bone's index is also its node's index;
 * meshes follow, and packing their vertices collects the joints that the skin then lists. The
 * buffer's length is noted once nothing more will be appended.
 */
#include <meshoptimizer.h>

#include "bake/model/Figure.h"
#include "engine/base/Color.h"

namespace bake {

namespace {

enum class ComponentType { Byte = 5121, Int = 5125, Float = 5126 };

/// glTF is right-handed, so it gets the mirror image.
Vec3 Mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}

Json ToJson(Vec3 v) {
    return Json::Array({v.x, v.y, v.z});
}

// meshoptimizer compares vertices byte by byte, so the fields must leave no padding between them,
// and unused joints stay zeroed so that equal vertices match.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color32 color;
    Vec2 dye;
    std::array<uint8_t, 4> joints{};
    std::array<float, 4> weights{};
};

class GlbWriter {
public:
    explicit GlbWriter(const Figure& figure) : m_figure(figure) {}

    std::string Write() {
        m_root.Set("asset", Json::Object({{"version", "2.0"}, {"generator", "gorvland-bake"}}));
        AddBones();
        for (const FigureMesh& mesh : m_figure.meshes) AddMesh(mesh);
        if (!m_joints.empty()) AddSkin();
        for (const Clip& clip : m_figure.clips) AddClip(clip);
        m_root.Set("scene", 0).Set("scenes", Json::Array({Json::Object({{"nodes", m_topNodes}})}));
        Add("buffers", Json::Object({{"byteLength", m_buffer.size()}}));

        std::string text = m_root.ToString();
        // A chunk's length must be a multiple of 4, and JSON is padded with spaces: 61 characters
        // become 64. The buffer needs no padding, because each value stored in it takes a multiple
        // of 4 bytes.
        text.resize((text.size() + 3) / 4 * 4, ' ');
        // Each chunk is its length, its type and its data, and the length leaves out the first
        // two. The zero is added as a character because it would end a string literal.
        const std::string chunks = Word(text.size()) + "JSON" + text + Word(m_buffer.size()) + "BIN" + '\0' + m_buffer;
        // The total includes these 12 bytes of header: the magic word, the version and the total
        // itself.
        return "glTF" + Word(2) + Word(chunks.size() + 12) + chunks;
    }

private:
    static std::string Word(size_t value) {
        // Uses the processor's own byte order, which has to be little-endian to match the format.
        const auto bytes = std::bit_cast<std::array<char, 4>>(static_cast<uint32_t>(value));
        return {bytes.begin(), bytes.end()};
    }

    // Returns the new item's index in its list, which is how glTF objects refer to each other.
    size_t Add(std::string_view list, Json item) { return m_root.EnsureArray(list).Add(std::move(item)).size() - 1; }

    /// Adds an accessor to what `field` makes of each item.
    template <class Items, class Field = std::identity>
    size_t Store(const Items& items, const char* type, ComponentType component, Field field = {}) {
        const size_t start = m_buffer.size();
        for (const auto& item : items) {
            const auto value = std::invoke(field, item);
            // The value's bytes go in as they lie in memory, so `type` and `component` must
            // describe exactly what `field` returns.
            m_buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
        }
        const size_t view =
            Add("bufferViews",
                Json::Object({{"buffer", 0}, {"byteOffset", start}, {"byteLength", m_buffer.size() - start}}));
        return Add("accessors", Json::Object({{"bufferView", view},
                                              {"componentType", static_cast<int>(component)},
                                              {"count", items.size()},
                                              {"type", type}}));
    }

    // The result shares its data with `m_root`, so setting a key on it changes the document.
    Json Accessor(size_t index) const { return m_root["accessors"][index]; }

    void AddBones() {
        const Skeleton& skeleton = m_figure.skeleton;
        for (int i = 0; i < std::ssize(skeleton.bones()); ++i) {
            Add("nodes",
                Json::Object({{"name", skeleton[i].name}, {"translation", ToJson(Mirrored(skeleton.OffsetOf(i)))}}));
            if (skeleton[i].parent < 0) {
                m_topNodes.Add(i);
            } else {
                // The parent's node must exist by now, so the skeleton has to list parents before
                // their children.
                Json parent = m_root["nodes"][skeleton[i].parent];
                parent.EnsureArray("children").Add(i);
            }
        }
    }

    /// Only bones that move a vertex become joints.
    uint8_t JointOf(int bone) {
        // A joint's number is its place in `m_joints`, in order of first use; a bone not yet there
        // gets the next one. It is stored in a byte, which leaves room for 256.
        const auto joint = std::ranges::find(m_joints, bone) - m_joints.begin();
        if (joint == std::ssize(m_joints)) m_joints.push_back(bone);
        return static_cast<uint8_t>(joint);
    }

    Vertex VertexOf(const Corner& corner) {
        const Paint& paint = corner.paint;
        const Color color(Vec4(paint.color, 1.f - paint.glow));
        Vertex vertex{Mirrored(corner.position), Mirrored(corner.normal), color};
        // The game flips v as it loads.
        vertex.dye = {0.f, 1.f};
        // Dyes count from 1, and 0 means none; a number beyond the figure's dyes is treated as
        // none too.
        if (paint.dye > 0 && paint.dye <= std::ssize(m_figure.dyes)) {
            const float full = Color(Vec4(m_figure.dyes[paint.dye - 1], 1.f)).grayscale();
            // A colour of brightness 0.2 on a dye of 0.8 is a quarter of it, stored as 0.75 and
            // flipped back to 0.25 on loading. The lower bound avoids dividing by zero for a black
            // dye.
            vertex.dye = {static_cast<float>(paint.dye), 1.f - color.grayscale() / std::max(full, 0.01f)};
        }
        if (!skinned()) return vertex;
        const Binding binding = corner.binding.normalized();
        vertex.weights = binding.weights;
        // Stops at the first weight of zero, so a binding's used slots must come first. Bones
        // without weight are thereby kept out of the joints.
        for (size_t i = 0; i < 4 && binding.weights[i] > 0.f; ++i) vertex.joints[i] = JointOf(binding.bones[i]);
        return vertex;
    }

    Json AddPrimitive(const Surface& surface) {
        std::vector<Vertex> vertices;
        for (const auto& [a, b, c] : surface.triangles) {
            // Mirroring turns triangles inside out, so two corners are swapped to make them face
            // outwards again.
            for (uint32_t index : {a, c, b}) vertices.push_back(VertexOf(surface.corners[index]));
        }
        std::vector<uint32_t> indices(vertices.size());
        // The corners are still unshared, three to a triangle, hence no index buffer goes in. The
        // remap table that comes out serves as the index buffer from here on, since corner k was
        // simply vertex k.
        const size_t count = meshopt_generateVertexRemap(indices.data(), nullptr, indices.size(), vertices.data(),
                                                         vertices.size(), sizeof(Vertex));
        meshopt_remapVertexBuffer(vertices.data(), vertices.data(), vertices.size(), sizeof(Vertex), indices.data());
        meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), count);
        // Must follow the cache step, because it lays out vertices in the order that the final
        // indices first use them.
        vertices.resize(meshopt_optimizeVertexFetch(vertices.data(), indices.data(), indices.size(), vertices.data(),
                                                    count, sizeof(Vertex)));

        // Needs at least one triangle in the surface. glTF requires these bounds for positions.
        Vec3 min = vertices[0].position, max = min;
        for (const Vertex& vertex : vertices) {
            min = Vec3::Min(min, vertex.position);
            max = Vec3::Max(max, vertex.position);
        }
        const size_t positions = Store(vertices, "VEC3", ComponentType::Float, &Vertex::position);
        Accessor(positions).Set("min", ToJson(min)).Set("max", ToJson(max));
        const size_t colors = Store(vertices, "VEC4", ComponentType::Byte, &Vertex::color);
        // Makes 0..255 read as 0..1. The joints below are bytes too but stay plain, being indices.
        Accessor(colors).Set("normalized", true);

        Json attributes = Json::Object({{"POSITION", positions}, {"COLOR_0", colors}});
        attributes.Set("NORMAL", Store(vertices, "VEC3", ComponentType::Float, &Vertex::normal));
        if (!m_figure.dyes.empty())
            attributes.Set("TEXCOORD_0", Store(vertices, "VEC2", ComponentType::Float, &Vertex::dye));
        if (skinned()) {
            attributes.Set("JOINTS_0", Store(vertices, "VEC4", ComponentType::Byte, &Vertex::joints));
            attributes.Set("WEIGHTS_0", Store(vertices, "VEC4", ComponentType::Float, &Vertex::weights));
        }
        return Json::Object({{"attributes", attributes}, {"indices", Store(indices, "SCALAR", ComponentType::Int)}});
    }

    void AddMesh(const FigureMesh& mesh) {
        Json primitive = AddPrimitive(mesh.surface);
        if (!mesh.material.empty()) {
            // Meshes with the same material share one entry.
            if (!m_materials.contains(mesh.material)) {
                m_materials[mesh.material] = Add("materials", Json::Object({{"name", mesh.material}}));
            }
            primitive.Set("material", m_materials[mesh.material]);
        }
        Json node = Json::Object({{"name", mesh.name}});
        node.Set("mesh", Add("meshes", Json::Object({{"name", mesh.name}, {"primitives", Json::Array({primitive})}})));
        // The skin is added only after all meshes, but as the only one its index is known to be 0.
        if (skinned()) node.Set("skin", 0);
        if (!mesh.tag.empty()) node.Set("extras", Json::Object({{"tag", mesh.tag}}));
        m_topNodes.Add(Add("nodes", node));
    }

    void AddSkin() {
        Json joints = Json::Array();
        // This order must be that of `m_joints`, since the vertices refer to joints by their place
        // in it.
        for (int bone : m_joints) joints.Add(bone);
        const size_t poses = Store(m_joints, "MAT4", ComponentType::Float, [this](int bone) {
            // Bones rest without rotation or scale, as `AddBones` writes only a translation, so
            // undoing the resting pose is just a shift back.
            return Mat4::Translation(-Mirrored(m_figure.skeleton[bone].position));
        });
        Add("skins", Json::Object({{"joints", joints}, {"inverseBindMatrices", poses}}));
    }

    void AddClip(const Clip& clip) {
        const size_t times = Store(clip.times, "SCALAR", ComponentType::Float);
        // glTF requires these bounds too; the times ascend, so the ends are enough. All the clip's
        // samplers share this one accessor.
        Accessor(times).Set("min", Json::Array({clip.times.front()})).Set("max", Json::Array({clip.times.back()}));
        Json samplers = Json::Array(), channels = Json::Array(), events = Json::Array();
        for (const Clip::Track& track : clip.tracks) {
            const auto add = [&](const char* path, const auto& values, const char* type, auto convert) {
                // No channel is written for an empty list, which leaves that property of the bone
                // alone.
                if (values.empty()) return;
                const Json target = Json::Object({{"node", track.bone}, {"path", path}});
                // The size is read before the sampler is added, so it is the index that the
                // sampler is about to get.
                channels.Add(Json::Object({{"sampler", samplers.size()}, {"target", target}}));
                samplers.Add(
                    Json::Object({{"input", times}, {"output", Store(values, type, ComponentType::Float, convert)}}));
            };
            add("translation", track.positions, "VEC3", Mirrored);
            // Mirroring x keeps turns about x and reverses those about y and z: 90 degrees about
            // up becomes -90.
            add("rotation", track.rotations, "VEC4", [](Quat q) { return Quat{q.x, -q.y, -q.z, q.w}; });
            add("scale", track.scales, "VEC3", std::identity());
        }
        for (const Clip::Event& event : clip.events) {
            Json item = Json::Object({{"time", event.time}, {"method", event.method}});
            if (!event.argument.isNone()) item.Set("argument", event.argument);
            events.Add(item);
        }
        // glTF animations have no place for looping or events, so both travel in "extras".
        Add("animations", Json::Object({{"name", clip.name},
                                        {"samplers", samplers},
                                        {"channels", channels},
                                        {"extras", Json::Object({{"loop", clip.loop}, {"events", events}})}}));
    }

    bool skinned() const { return !m_figure.skeleton.bones().empty(); }

    const Figure& m_figure;
    Json m_root = Json::Object();
    Json m_topNodes = Json::Array();
    std::string m_buffer;
    std::vector<int> m_joints;
    std::map<std::string, size_t> m_materials;
};

}  // namespace

std::string EncodeGlb(const Figure& figure) {
    return GlbWriter(figure).Write();
}

}  // namespace bake
