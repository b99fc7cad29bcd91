/*
 * Turns the bytes of a binary glTF file into a `Model`. `Model::Decode` has tinygltf parse the
 * file and gives the result to `Reader`, which reads the meshes, then the tree of nodes, then
 * skins and animations. That order matters, since skins and animations refer to nodes whose places
 * are known only after the tree has been walked. Numbers in the file's buffers are read through
 * `Elements`, which checks them against their buffer. A broken rule throws from wherever it is
 * found, and `Decode` turns that into a logged error and a null model.
 */
#include <tiny_gltf.h>

#include "engine/base/Log.h"
#include "engine/render/model/Model.h"

namespace engine {
namespace {

// `ReadNode` calls itself for each child, so this bounds the stack that a file can use. Roots have
// depth 0: a chain of 256 nodes is read and one of 257 is refused.
constexpr int MAX_NODE_DEPTH = 256;

// glTF is right-handed and we are not: everything is mirrored in x.

Vec3 Mirrored(Vec3 v) {
    return {-v.x, v.y, v.z};
}

// A mirror in x reverses turns about y and z and leaves those about x alone. A quarter turn about
// y, (0, 0.7, 0, 0.7), becomes (0, -0.7, 0, 0.7).
Quat Mirrored(Quat q) {
    return {q.x, -q.y, -q.z, q.w};
}

Mat4 Mirrored(const Mat4& matrix) {
    // The mirror is its own inverse, so having it on both sides takes a mirrored point back,
    // applies the matrix and mirrors the result. Mirrored matrices therefore still multiply along
    // a chain of parents as the originals did.
    const Mat4 mirror = Mat4::Scale({-1.f, 1.f, 1.f});
    return mirror * matrix * mirror;
}

void Require(bool condition, const char* otherwise) {
    if (!condition) throw std::runtime_error(otherwise);
}

template <class List>
auto& At(List& list, int index) {
    // glTF references that are absent arrive as -1, so they fail here as well. An optional
    // reference has to be tested before it is looked up.
    Require(index >= 0 && index < std::ssize(list), "it refers to something that is not in it");
    return list[index];
}

Json ToJson(const tinygltf::Value& value) {
    if (value.IsBool()) return value.Get<bool>();
    // Has to come before the next test, because `IsNumber` is true for integers too and would turn
    // them into doubles.
    if (value.IsInt()) return value.GetNumberAsInt();
    if (value.IsNumber()) return value.GetNumberAsDouble();
    if (value.IsString()) return value.Get<std::string>();
    // Arrays have no keys and objects no length, so at most one of the loops below does anything.
    // A value of no kind tested above, such as null, ends as an empty object.
    Json json = value.IsArray() ? Json::Array() : Json::Object();
    for (size_t i = 0; i < value.ArrayLen(); ++i) json.Add(ToJson(value.Get(static_cast<int>(i))));
    for (const std::string& key : value.Keys()) json.Set(key, ToJson(value.Get(key)));
    return json;
}

/// An accessor whose every element is known to lie inside its buffer.
class Elements {
public:
    // Keeps a reference to the accessor and a pointer into the buffer, so `file` has to outlive
    // this. `leastWidth` is a minimum: colors asked for with 3 components may have 4.
    Elements(const tinygltf::Model& file, int index, int leastWidth) : m_accessor(At(file.accessors, index)) {
        Require(!m_accessor.sparse.isSparse, "sparse accessors are not supported");
        const tinygltf::BufferView& view = At(file.bufferViews, m_accessor.bufferView);
        const std::vector<unsigned char>& buffer = At(file.buffers, view.buffer).data;
        m_width = tinygltf::GetNumComponentsInType(m_accessor.type);
        m_componentSize = tinygltf::GetComponentSizeInBytes(m_accessor.componentType);
        // If the view names no stride, this is the size of one element; if the file's values make
        // no sense it is not positive, which the next check refuses.
        m_stride = m_accessor.ByteStride(view);
        Require(m_width >= leastWidth && m_componentSize > 0 && m_stride > 0, "an accessor has the wrong type");

        // Each number is held against the buffer's size on its own first, since a huge one could
        // wrap around in the sums below and pass. The last element needs only its own bytes, not a
        // full stride: 10 elements of 12 bytes with a stride of 16 need 9 * 16 + 12 = 156. An
        // empty accessor is refused, so `size() - 1` does not wrap.
        const size_t largest = std::max({view.byteOffset, view.byteLength, m_accessor.byteOffset, size()});
        Require(size() > 0 && largest <= buffer.size() && view.byteOffset + view.byteLength <= buffer.size() &&
                    m_accessor.byteOffset + (size() - 1) * m_stride + m_width * m_componentSize <= view.byteLength,
                "an accessor reaches outside its buffer");
        m_start = buffer.data() + view.byteOffset + m_accessor.byteOffset;
    }

    size_t size() const { return m_accessor.count; }
    int width() const { return m_width; }

    double Number(size_t element, int component = 0) const {
        // Only the element is checked here; `component` has to be below `width()`. A double holds
        // each of the types below exactly, 32-bit integers included.
        Require(element < size(), "an accessor is too short");
        const unsigned char* at = m_start + element * m_stride + component * m_componentSize;
        switch (m_accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_BYTE: return Read<int8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Read<uint8_t>(at);
            case TINYGLTF_COMPONENT_TYPE_SHORT: return Read<int16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Read<uint16_t>(at);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return Read<uint32_t>(at);
            case TINYGLTF_COMPONENT_TYPE_FLOAT: return Read<float>(at);
            default: throw std::runtime_error("an accessor has the wrong type");
        }
    }

    /// Components that the accessor lacks are 0, and w is 1.
    Vec4 Vector(size_t element) const {
        // A color with three components therefore gets an alpha of 1.
        Vec4 vector{0.f, 0.f, 0.f, 1.f};
        const int width = std::min(m_width, 4);
        if (m_accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            // Most of a file, read without going through doubles.
            Require(element < size(), "an accessor is too short");
            std::array<float, 4> floats{};
            std::memcpy(floats.data(), m_start + element * m_stride, width * sizeof(float));
            for (int i = 0; i < width; ++i) {
                Require(std::isfinite(floats[i]), "a number is not finite");
                vector[i] = floats[i];
            }
            return vector;
        }
        // Other component types go through `Number`, which also scales normalized integers to
        // fractions.
        for (int i = 0; i < width; ++i) vector[i] = static_cast<float>(Number(element, i));
        return vector;
    }

    size_t Index(size_t element, int component, size_t limit) const {
        const double index = Number(element, component);
        // `limit` itself is out of range: with 24 vertices the highest index allowed is 23.
        Require(index >= 0 && index < static_cast<double>(limit), "an index is out of range");
        return static_cast<size_t>(index);
    }

private:
    template <class T>
    double Read(const unsigned char* at) const {
        T value;
        // Copied rather than read through a cast pointer, as the file does not promise that `at`
        // is aligned for `T`.
        std::memcpy(&value, at, sizeof value);
        Require(std::isfinite(static_cast<double>(value)), "a number is not finite");
        const bool fraction = std::is_integral_v<T> && m_accessor.normalized;
        // A normalized byte of 255 becomes 1 and one of 51 becomes 0.2. Signed types reach one
        // step further down, so -128 / 127 would fall just below -1 and is held there.
        return fraction ? std::max(-1.0, value / static_cast<double>(std::numeric_limits<T>::max())) : value;
    }

    const tinygltf::Accessor& m_accessor;
    const unsigned char* m_start = nullptr;
    int m_width = 0;
    int m_componentSize = 0;
    int m_stride = 0;
};

class Reader {
public:
    // A place of -1 means that the node has not been reached from the scene.
    explicit Reader(const tinygltf::Model& file) : m_file(file), m_places(file.nodes.size(), -1) {}

    // To be called once, as the nodes and meshes are moved into the model at the end.
    std::shared_ptr<Model> Read() {
        for (const tinygltf::Mesh& mesh : m_file.meshes) m_meshes.push_back(ReadMesh(mesh));
        if (!m_file.scenes.empty()) {
            // A file that names no default scene has -1 there, and its first scene is taken.
            // Without any scene the model has no nodes.
            for (const int root : At(m_file.scenes, std::max(m_file.defaultScene, 0)).nodes) ReadNode(root, -1, 0);
        }
        // Waits for the whole tree, because a skin may name bones anywhere in it. By now `m_nodes`
        // no longer grows, so the reference passed along stays good.
        for (size_t i = 0; i < m_places.size(); ++i) {
            if (m_places[i] >= 0 && m_file.nodes[i].mesh >= 0) AttachMesh(m_file.nodes[i], m_nodes[m_places[i]]);
        }
        std::vector<ModelAnimation> animations;
        // Has to come before `m_nodes` is moved away below, since the channels' paths are built
        // from it.
        for (const tinygltf::Animation& animation : m_file.animations) animations.push_back(ReadAnimation(animation));
        return std::make_shared<Model>(std::move(m_nodes), std::move(m_meshes), std::move(animations));
    }

private:
    std::optional<Elements> Attribute(const tinygltf::Primitive& primitive, const std::string& name, int width) const {
        const auto found = primitive.attributes.find(name);
        // A missing attribute is not an error here and the caller decides what it means. One that
        // is present but malformed throws.
        if (found == primitive.attributes.end()) return std::nullopt;
        return Elements(m_file, found->second, width);
    }

    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Mesh& source) const {
        auto mesh = std::make_shared<Mesh>();
        mesh->setName(source.name);
        std::vector<Submesh> submeshes;
        bool hasNormals = true;
        size_t vertexCount = 0;
        size_t indexCount = 0;
        // The first pass only counts, so that the vertices and indices of all primitives get their
        // memory at once. A primitive without indices uses each vertex once.
        for (const tinygltf::Primitive& primitive : source.primitives) {
            const auto positions = Attribute(primitive, "POSITION", 3);
            const size_t count = positions ? positions->size() : 0;
            vertexCount += count;
            indexCount += primitive.indices >= 0 ? Elements(m_file, primitive.indices, 1).size() : count;
        }
        mesh->EditVertices().reserve(vertexCount);
        mesh->EditIndices().reserve(indexCount);
        for (const tinygltf::Primitive& primitive : source.primitives) {
            Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangles are supported");
            const size_t firstVertex = mesh->vertices().size();
            const auto firstIndex = static_cast<uint32_t>(mesh->indices().size());
            ReadVertices(primitive, mesh->EditVertices());
            // The vertices go in first, so that the indices can be checked against this
            // primitive's own count and then moved up by `firstVertex`.
            ReadTriangles(primitive, firstVertex, mesh->vertices().size() - firstVertex, mesh->EditIndices());
            submeshes.push_back({firstIndex, static_cast<uint32_t>(mesh->indices().size()) - firstIndex});
            // A single primitive without normals has them recalculated for the whole mesh,
            // replacing those that the others brought.
            hasNormals = hasNormals && primitive.attributes.contains("NORMAL");
        }
        mesh->setSubmeshes(std::move(submeshes));
        if (!hasNormals) mesh->RecalculateNormals();
        // Allows `GlMesh::Bind` to pack the mesh and, if it has no bone weights, to free its
        // vertices and indices once they are sent.
        mesh->LeaveToDevice();
        return mesh;
    }

    void ReadVertices(const tinygltf::Primitive& primitive, std::vector<Vertex>& vertices) const {
        const auto positions = Attribute(primitive, "POSITION", 3);
        const auto normals = Attribute(primitive, "NORMAL", 3);
        const auto colors = Attribute(primitive, "COLOR_0", 3);
        const auto uvs = Attribute(primitive, "TEXCOORD_0", 2);
        const auto secondUvs = Attribute(primitive, "TEXCOORD_1", 2);
        Require(positions.has_value(), "a mesh has no positions");
        // The file counts v from the top of the picture and the engine from the bottom: 0.25
        // becomes 0.75.
        const auto flipped = [](Vec4 uv) { return Vec2(uv.x, 1.f - uv.y); };
        // The positions set the number of vertices. Another attribute with fewer elements throws
        // when it runs out, and surplus ones are not read.
        for (size_t i = 0; i < positions->size(); ++i) {
            Vertex& vertex = vertices.emplace_back(Mirrored(positions->Vector(i).xyz()));
            if (normals) vertex.normal = Mirrored(normals->Vector(i).xyz());
            if (colors) vertex.color = Color(colors->Vector(i));
            if (uvs) vertex.uv = flipped(uvs->Vector(i));
            if (secondUvs) vertex.uv2 = {Vec3(flipped(secondUvs->Vector(i))), 0.f};
        }
    }

    void ReadTriangles(const tinygltf::Primitive& primitive, size_t firstVertex, size_t vertexCount,
                       std::vector<uint32_t>& indices) const {
        std::optional<Elements> stored;
        if (primitive.indices >= 0) stored.emplace(m_file, primitive.indices, 1);
        // One or two corners left over after the last whole triangle are ignored.
        for (size_t first = 0; first + 2 < (stored ? stored->size() : vertexCount); first += 3) {
            // Mirroring turns each triangle's winding around, and swapping its last two corners
            // turns it back: 0, 1, 2 is stored as 0, 2, 1. With 100 vertices before this
            // primitive, those become 100, 102, 101.
            for (const size_t corner : {first, first + 2, first + 1})
                indices.push_back(firstVertex + (stored ? stored->Index(corner, 0, vertexCount) : corner));
        }
    }

    void ReadNode(int index, int parent, int depth) {
        const tinygltf::Node& source = At(m_file.nodes, index);
        // A node that already has a place was reached before, through a loop or a second parent.
        // The place is set before the children are read, so that a loop back to this node is
        // caught.
        Require(m_places[index] < 0 && depth < MAX_NODE_DEPTH, "its nodes are not a tree");
        m_places[index] = static_cast<int>(m_nodes.size());

        // This reference is good only until the children are read, as they grow `m_nodes` and may
        // move it. That is why the recursion comes last and passes on the place. Parents always
        // stand before their children.
        ModelNode& node = m_nodes.emplace_back();
        node.name = source.name.empty() ? fmt::format("node{}", index) : source.name;
        node.parent = parent;
        node.tag = ToJson(source.extras)["tag"].AsString();
        if (const auto& t = source.translation; t.size() == 3) node.position = Mirrored(Vec3(t[0], t[1], t[2]));
        if (const auto& r = source.rotation; r.size() == 4) node.rotation = Mirrored(Quat(r[0], r[1], r[2], r[3]));
        // Scale is not mirrored: the two flips in x cancel out.
        if (const auto& s = source.scale; s.size() == 3) node.scale = Vec3(s[0], s[1], s[2]);
        // A full matrix replaces whatever the three separate parts have set. It is mirrored whole,
        // then split.
        if (Mat4 matrix; source.matrix.size() == std::size(matrix.m)) {
            std::ranges::copy(source.matrix, matrix.m);
            Mirrored(matrix).Decompose(node.position, node.rotation, node.scale);
        }
        for (const int child : source.children) ReadNode(child, m_places[index], depth + 1);
    }

    int PlaceOf(int node) const {
        // `At` refuses a number that is no node of the file; the comparison refuses a node that
        // the scene does not reach.
        Require(At(m_places, node) >= 0, "a bone or an animated node is not in the scene");
        return m_places[node];
    }

    void AttachMesh(const tinygltf::Node& source, ModelNode& node) const {
        node.mesh = At(m_meshes, source.mesh);
        const tinygltf::Mesh& mesh = m_file.meshes[source.mesh];
        // One name for each primitive, in the order of the mesh's submeshes, and an empty one
        // where the file gives no material, so that the two lists stay in step.
        for (const tinygltf::Primitive& primitive : mesh.primitives)
            node.materials.push_back(primitive.material < 0 ? "" : At(m_file.materials, primitive.material).name);
        if (source.skin < 0) return;

        const tinygltf::Skin& skin = At(m_file.skins, source.skin);
        // Kept in the skin's order, because the vertices' joint numbers count along that list.
        for (const int joint : skin.joints) node.bones.push_back(PlaceOf(joint));
        // A mesh holds the bind poses of one skin.
        if (!node.mesh->bindPoses().empty()) node.mesh = std::make_shared<Mesh>(*node.mesh);
        node.mesh->SetSkin(ReadWeights(mesh, skin.joints.size()), ReadBindPoses(skin));
        // The weights are counted by the joints and not by the positions, so a difference between
        // the two comes to light only here.
        Require(node.mesh->valid(), "a mesh's weights do not match its vertices");
    }

    std::vector<BoneWeights> ReadWeights(const tinygltf::Mesh& mesh, size_t boneCount) const {
        std::vector<BoneWeights> all;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            const auto joints = Attribute(primitive, "JOINTS_0", 4);
            const auto weights = Attribute(primitive, "WEIGHTS_0", 4);
            Require(joints && weights, "a skinned mesh has no weights");
            for (size_t vertex = 0; vertex < joints->size(); ++vertex) {
                // Negative weights count as none, so they cannot upset the total.
                const Vec4 shares = Vec4::Max(weights->Vector(vertex), Vec4::zero);
                const float total = Vec4::Dot(shares, Vec4::one);
                std::array order{0, 1, 2, 3};
                // Puts the heaviest bone first, and equal ones in the file's order. Shares of 0.1,
                // 0.6, 0 and 0.1 give the order 1, 0, 3, 2 and, divided by their total of 0.8, the
                // weights 0.75, 0.125, 0.125 and 0.
                std::ranges::sort(order, {}, [&](int i) { return std::pair(-shares[i], i); });
                BoneWeights& result = all.emplace_back();
                for (size_t i = 0; i < order.size(); ++i) {
                    result.bones[i] = static_cast<uint16_t>(joints->Index(vertex, order[i], boneCount));
                    // A vertex whose shares are all zero keeps the weights that `BoneWeights`
                    // starts with, which avoids a division by zero.
                    if (total > 0.f) result.weights[i] = shares[order[i]] / total;
                }
            }
        }
        return all;
    }

    std::vector<Mat4> ReadBindPoses(const tinygltf::Skin& skin) const {
        std::vector<Mat4> poses(skin.joints.size());
        if (skin.inverseBindMatrices < 0) return poses;
        const Elements stored(m_file, skin.inverseBindMatrices, 16);
        for (size_t bone = 0; bone < poses.size(); ++bone) {
            for (int i = 0; i < 16; ++i) poses[bone].m[i] = static_cast<float>(stored.Number(bone, i));
            // The vertices and nodes are mirrored, so the bind poses have to be as well, or the
            // skin would be torn from its bones.
            poses[bone] = Mirrored(poses[bone]);
        }
        return poses;
    }

    std::string PathOf(int place) const {
        const ModelNode& node = m_nodes[place];
        // Names from the root down, such as "body/arm/hand". The recursion ends because each
        // parent was placed before its child.
        return node.parent < 0 ? node.name : PathOf(node.parent) + "/" + node.name;
    }

    ModelAnimation ReadAnimation(const tinygltf::Animation& source) const {
        static const std::map<std::string, ModelProperty> PROPERTIES = {{"translation", ModelProperty::Position},
                                                                        {"rotation", ModelProperty::Rotation},
                                                                        {"scale", ModelProperty::Scale}};
        ModelAnimation animation{.name = source.name, .extras = ToJson(source.extras)};
        for (const tinygltf::AnimationChannel& target : source.channels) {
            const auto property = PROPERTIES.find(target.target_path);
            // Channels for anything else, such as morph weights, are skipped without failing the
            // model.
            if (property == PROPERTIES.end()) continue;
            ModelChannel channel{.path = PathOf(PlaceOf(target.target_node)), .property = property->second};
            ReadKeys(At(source.samplers, target.sampler), channel);
            // There is at least one key, since `Elements` refuses an empty accessor. The animation
            // lasts until the latest key of any channel that is kept.
            animation.length = std::max(animation.length, channel.times.back());
            animation.channels.push_back(std::move(channel));
        }
        return animation;
    }

    void ReadKeys(const tinygltf::AnimationSampler& sampler, ModelChannel& channel) const {
        const Elements times(m_file, sampler.input, 1);
        const Elements values(m_file, sampler.output, channel.property == ModelProperty::Rotation ? 4 : 3);
        // A spline's keys stand between their tangents, and are joined by straight lines here.
        const bool spline = sampler.interpolation == "CUBICSPLINE";
        channel.stepped = sampler.interpolation == "STEP";
        for (size_t key = 0; key < times.size(); ++key) {
            channel.times.push_back(static_cast<float>(times.Number(key)));
            // A spline stores three elements a key: the tangent coming in, the value, the tangent
            // going out. The value of key 2 is therefore element 7.
            const Vec4 value = values.Vector(spline ? key * 3 + 1 : key);
            if (channel.property == ModelProperty::Rotation) {
                const Quat q = Mirrored(Quat{value.x, value.y, value.z, value.w});
                // A rotation adds four numbers a key and the other properties three, so `property`
                // is needed to find a key's values again.
                channel.values.insert(channel.values.end(), {q.x, q.y, q.z, q.w});
            } else {
                const Vec3 v = channel.property == ModelProperty::Position ? Mirrored(value.xyz()) : value.xyz();
                channel.values.insert(channel.values.end(), {v.x, v.y, v.z});
            }
        }
        // Two keys may share a time; only a step backwards is refused.
        Require(std::ranges::is_sorted(channel.times), "an animation's keys are out of order");
    }

    const tinygltf::Model& m_file;
    std::vector<int> m_places;  // for each node of the file, its index in `m_nodes`
    std::vector<ModelNode> m_nodes;
    std::vector<std::shared_ptr<Mesh>> m_meshes;
};

// Answers that the image was loaded without decoding it, so that the parser carries on with the
// rest of the file.
bool SkipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

std::shared_ptr<Model> Model::Decode(std::string_view file, std::string_view name) {
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(SkipImage, nullptr);
    parser.SetFsCallbacks({});  // a model may not name other files
    try {
        tinygltf::Model contents;
        std::string error;
        std::string warning;
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
        const bool parsed = parser.LoadBinaryFromMemory(&contents, &error, &warning, bytes, file.size());
        Require(parsed, error.c_str());
        // The reader only refers to `contents`, which ends with this block; the model gets its own
        // copies of what it needs.
        return Reader(contents).Read();
    } catch (const std::exception& error) {
        Log::Error("The model {} cannot be read: {}", name, error.what());
        return nullptr;
    }
}

}  // namespace engine
