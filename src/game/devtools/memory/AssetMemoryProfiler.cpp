/*
 * Keeps an estimate of the memory that registered scene objects and their assets take, grouped by
 * label. Each registration builds a small tree, a root for the object with a child for each asset
 * found on it, and wraps it in an entry. The same entry sits in the list of everything and in its
 * label's list, so both must change together, through `Register` and `Unregister`. Totals are
 * worked out afresh on every query by walking the trees, with a set of paths already counted, so
 * that an asset shared by several objects adds its size once.
 */
#include "game/devtools/memory/AssetMemoryProfiler.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/devtools/memory/MemorySample.h"
#include "game/devtools/memory/ShadersSettingsTable.h"

namespace game {
namespace {

constexpr std::string_view PATH_UNKNOWN = "/PathUnknown/";
constexpr std::string_view EMPTY_KEY = "Empty";

}  // namespace

std::string_view AssetTypeName(EAssetType type) {
    switch (type) {
        case EAssetType::Texture: return "Texture";
        case EAssetType::Animation: return "Animation";
        case EAssetType::Mesh: return "Mesh";
        case EAssetType::ParticleSystem: return "ParticleSystem";
        case EAssetType::Other: return "Other";
    }
    // Reached only by a value that is none of the enumerators.
    return "Other";
}

// AssetInformationStruct

AssetInformationStruct::AssetInformationStruct(engine::SceneObject* go, std::string name, EAssetType type,
                                               std::string path, int64_t size)
    : Name(std::move(name)), Path(std::move(path)), Type(type), Size(size), m_go(go) {}

// These are the assets that several objects can share, so sums count them once per path. Nodes of
// the other types count every time they occur.
bool AssetInformationStruct::IsTypeUnique(EAssetType type) {
    return type == EAssetType::Texture || type == EAssetType::Animation || type == EAssetType::Mesh;
}

// Clears the node's own data only: its children and its object stay.
void AssetInformationStruct::Reset() {
    Type = EAssetType::Other;
    Name.clear();
    Path.clear();
    Subtype.clear();
    Size = 0;
}

void AssetInformationStruct::AddChild(std::shared_ptr<AssetInformationStruct> child) {
    Children.push_back(std::move(child));
}

// Adds up the node and everything below it, or just the nodes of `type` if one is given. A node of
// another type is skipped, but its children are still visited. With two texture nodes of size 100
// on the same path, the first adds 100 and records the path, and the second adds nothing.
void AssetInformationStruct::CalculateSize(const AssetInformationStruct& node, std::optional<EAssetType> type,
                                           int64_t& size, std::set<std::string>& countedPaths) {
    if (!type || node.Type == *type) {
        const bool shared = IsTypeUnique(node.Type);
        if (!shared || !countedPaths.contains(node.Path)) {
            size += node.Size;
            // An empty path identifies nothing, so it is not recorded, and each node without a
            // path counts in full.
            if (shared && !node.Path.empty()) countedPaths.insert(node.Path);
        }
    }
    for (const auto& child : node.Children) CalculateSize(*child, type, size, countedPaths);
}

// A caller that sums several trees passes its own set, which carries the counted paths from one
// tree to the next. Without it, sharing is noticed only inside this tree.
int64_t AssetInformationStruct::GetSize(std::set<std::string>* countedPaths) const {
    std::set<std::string> fresh;
    int64_t size = 0;
    CalculateSize(*this, std::nullopt, size, countedPaths ? *countedPaths : fresh);
    return size;
}

int64_t AssetInformationStruct::GetSizePerType(EAssetType type, std::set<std::string>* countedPaths) const {
    std::set<std::string> fresh;
    int64_t size = 0;
    CalculateSize(*this, type, size, countedPaths ? *countedPaths : fresh);
    return size;
}

// Gives one row per path, holding the size first met for it. Nodes without a path are added
// together in a single row: sizes 100 and 50 make 150 there, while a path met twice with 100 stays
// at 100.
void AssetInformationStruct::GetDetailedSizePerType(EAssetType type, OrderedMap<std::string, int64_t>& map) const {
    if (Type == type) {
        if (Path.empty())
            map[std::string(EMPTY_KEY)] += Size;
        else if (!map.contains(Path))
            map[Path] = Size;
    }
    for (const auto& child : Children) child->GetDetailedSizePerType(type, map);
}

// The node itself counts too, not just what is below it.
bool AssetInformationStruct::Contains(const engine::SceneObject* go) const {
    if (m_go.get() == go) return true;
    return std::ranges::any_of(Children, [&](const auto& child) { return child->Contains(go); });
}

// Removes matching nodes below this one, at any depth. This node stays even if it belongs to `go`,
// so dropping the root is up to the owner of the entry.
void AssetInformationStruct::RemoveGo(const engine::SceneObject* go) {
    for (size_t i = 0; i < Children.size();) {
        const auto& child = Children[i];
        if (child->Contains(go)) child->RemoveGo(go);
        if (child->go() == go) {
            // The next child moves into slot `i`, so the index advances only when nothing was
            // erased.
            Children.erase(Children.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// GoExtended

bool GoExtended::Contains(const engine::SceneObject* go) const {
    // An entry made by `AddTexture` has a null `Go`, and its object is found only through the
    // tree.
    return Go.get() == go || (Info && Info->Contains(go));
}

void GoExtended::RemoveGo(const engine::SceneObject* go) {
    if (Info && Info->Contains(go)) Info->RemoveGo(go);
}

// AssetMemoryProfiler

std::string AssetMemoryProfiler::GetAssetPath(std::string_view assetName) {
    // This path serves as the key by which sums recognise a shared asset, so it must come out the
    // same each time the asset is met.
    return fmt::format("{}{}", PATH_UNKNOWN, assetName);
}

// One table serves all profilers. It is built on first use.
ShadersSettingsTable& AssetMemoryProfiler::ShadersSettings() {
    static ShadersSettingsTable table;
    return table;
}

// The lists are emptied but stay in existence, so queries afterwards see no entries and give 0.
void AssetMemoryProfiler::Reset() {
    if (m_gos) m_gos->clear();
    if (m_labels) m_labels->clear();
    if (m_gosPerLabel) m_gosPerLabel->clear();
}

// `m_gos` must exist already: both callers create it first. The other two containers are created
// here. A label is listed once, in the order of first use.
void AssetMemoryProfiler::Register(const std::shared_ptr<GoExtended>& entry) {
    m_gos->push_back(entry);
    if (!m_labels) m_labels.emplace();
    if (std::ranges::find(*m_labels, entry->Label) == m_labels->end()) m_labels->push_back(entry->Label);
    if (!m_gosPerLabel) m_gosPerLabel.emplace();
    (*m_gosPerLabel)[entry->Label].push_back(entry);
}

void AssetMemoryProfiler::AddGo(engine::SceneObject* go, const std::string& label, const std::string& path) {
    if (!go) return;
    if (!m_gos) m_gos.emplace();
    // An object has at most one entry of its own, whatever the label. A second call is ignored,
    // even with another label or path; `MoveGoToLabel` changes the label.
    if (GetGoExtended(go)) return;
    auto root = std::make_shared<AssetInformationStruct>(go, go->name(), EAssetType::Other, path,
                                                         MemorySizes::RuntimeSize(*go));
    AnalyzeObject(*go, *root);
    Register(std::make_shared<GoExtended>(GoExtended{go, label, root}));
}

// Registers a texture by itself, under a root of size 0, so only the texture adds to the sums.
// There is no check for repeats: adding a texture of size 100 twice makes two entries, yet
// `GetSize` counts 100 because the paths match.
void AssetMemoryProfiler::AddTexture(engine::SceneObject* go, const std::shared_ptr<engine::Texture>& texture,
                                     const std::string& label, const std::string& name) {
    if (!texture) return;
    if (!m_gos) m_gos.emplace();
    auto root = std::make_shared<AssetInformationStruct>(go, name, EAssetType::Other, "", 0);
    root->AddChild(std::make_shared<AssetInformationStruct>(
        go, texture->name(), EAssetType::Texture, GetAssetPath(texture->name()), MemorySizes::RuntimeSize(*texture)));
    // With `Go` null, lookups by object such as `GetGoExtended` pass over this entry.
    Register(std::make_shared<GoExtended>(GoExtended{nullptr, label, root}));
}

// Hangs every asset directly under `root`. An asset used by two components gets two nodes, which
// the sums later reduce to one by path.
void AssetMemoryProfiler::AnalyzeObject(engine::SceneObject& go, AssetInformationStruct& root) {
    const auto add = [&](EAssetType type, engine::Object& asset, const std::string& name, std::string path) {
        root.AddChild(std::make_shared<AssetInformationStruct>(&go, name, type, std::move(path),
                                                               MemorySizes::RuntimeSize(asset)));
    };
    for (engine::Animator* animator : go.GetComponents<engine::Animator>()) {
        if (!animator->controller()) continue;
        for (const auto& clip : animator->Clips())
            add(EAssetType::Animation, *clip, clip->name(), GetAssetPath(clip->name()));
    }
    for (engine::MeshRenderer* renderer : go.GetComponents<engine::MeshRenderer>()) {
        if (const auto& mesh = renderer->mesh()) add(EAssetType::Mesh, *mesh, mesh->name(), GetAssetPath(mesh->name()));
    }
    for (engine::Renderer* renderer : go.GetComponents<engine::Renderer>()) {
        const std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
        if (!material || !material->shader()) continue;
        // The table says which properties of a shader hold textures. A shader that it doesn't list
        // adds no textures to the tree.
        const std::vector<std::string>* names = ShadersSettings().GetTextureNames(material->shader()->displayName());
        if (!names) continue;
        for (const std::string& property : *names) {
            const std::shared_ptr<engine::Texture> texture = material->GetTexture(engine::PropertyId(property));
            if (texture) add(EAssetType::Texture, *texture, texture->name(), GetAssetPath(texture->name()));
        }
    }
    if (const Ptr<engine::ParticleEmitter> particles = go.GetComponent<engine::ParticleEmitter>()) {
        // The empty path fits a type that is not shared: each emitter counts in full.
        add(EAssetType::ParticleSystem, *particles, go.name(), "");
    }
}

// `entry` must be the caller's own pointer, not a reference into one of these lists, since erasing
// shifts and frees their elements while `entry` is still being read.
void AssetMemoryProfiler::Unregister(const std::shared_ptr<GoExtended>& entry) {
    if (m_gosPerLabel) {
        if (Entries* list = m_gosPerLabel->Find(entry->Label)) {
            std::erase(*list, entry);
            if (list->empty()) {
                // A label goes away with its last entry, from the map and the list of labels
                // alike. `list` is dead after this.
                m_gosPerLabel->erase(entry->Label);
                if (m_labels) std::erase(*m_labels, entry->Label);
            }
        }
    }
    if (m_gos) std::erase(*m_gos, entry);
}

void AssetMemoryProfiler::RemoveGo(const engine::SceneObject* go) {
    if (const std::shared_ptr<GoExtended> entry = GetGoExtended(go)) Unregister(entry);
}

bool AssetMemoryProfiler::Label_ContainsGo(std::string_view label, const engine::SceneObject* go) const {
    const Entries* list = GetGosPerLabel(label);
    return list && std::ranges::any_of(*list, [&](const auto& entry) { return entry->Contains(go); });
}

// Strips the object's nodes from every tree under the label. Only an entry whose own `Go` matches
// is unregistered; the others stay with what is left.
void AssetMemoryProfiler::Label_RemoveGo(std::string_view label, const engine::SceneObject* go) {
    if (!go) return;
    const Entries* found = GetGosPerLabel(label);
    if (!found) return;
    // Unregistering changes the label's list, so the walk goes over a copy.
    for (const std::shared_ptr<GoExtended>& entry : Entries(*found)) {
        if (entry->Contains(go)) entry->RemoveGo(go);
        if (entry->Go.get() == go) Unregister(entry);
    }
}

// The old entry is not carried over: `AddGo` builds a new one with an empty path and scans the
// assets again. Removal has to come first, because `AddGo` ignores an object that still has an
// entry.
void AssetMemoryProfiler::MoveGoToLabel(engine::SceneObject* go, const std::string& label) {
    if (!m_gosPerLabel) return;
    for (const std::string& other : m_gosPerLabel->keys()) {
        if (other != label && Label_ContainsGo(other, go)) Label_RemoveGo(other, go);
    }
    if (!Label_ContainsGo(label, go)) AddGo(go, label, "");
}

const AssetMemoryProfiler::Entries* AssetMemoryProfiler::GetGosPerLabel(std::string_view label) const {
    return m_gosPerLabel ? m_gosPerLabel->Find(label) : nullptr;
}

std::shared_ptr<GoExtended> AssetMemoryProfiler::GetGoExtended(const engine::SceneObject* go) const {
    // Without the check for null, a null `go` would match the entries of `AddTexture`, whose `Go`
    // is null.
    if (!m_gos || !go) return nullptr;
    const auto found = std::ranges::find_if(*m_gos, [&](const auto& entry) { return entry->Go.get() == go; });
    return found == m_gos->end() ? nullptr : *found;
}

// Counts shared assets in full for this object. Two objects of size 10 that share a texture of 100
// give 110 each, while `GetSize` over both gives 120.
int64_t AssetMemoryProfiler::GetGoSize(const engine::SceneObject* go) const {
    const std::shared_ptr<GoExtended> entry = GetGoExtended(go);
    return entry ? entry->Info->GetSize() : 0;
}

int64_t AssetMemoryProfiler::GetGoSizePerType(const engine::SceneObject* go, EAssetType type) const {
    const std::shared_ptr<GoExtended> entry = GetGoExtended(go);
    return entry ? entry->Info->GetSizePerType(type) : 0;
}

// No label means all entries. Null means that nothing was ever registered or that the label is
// unknown, and callers turn it into 0 or an empty map.
const AssetMemoryProfiler::Entries* AssetMemoryProfiler::Chosen(const std::optional<std::string>& label) const {
    if (!m_gos) return nullptr;
    return label ? GetGosPerLabel(*label) : &*m_gos;
}

int64_t AssetMemoryProfiler::GetSize(const std::optional<std::string>& label) const {
    const Entries* entries = Chosen(label);
    if (!entries) return 0;
    // One set for all the entries, so that an asset shared between objects counts once in the
    // total.
    std::set<std::string> counted;
    int64_t size = 0;
    for (const auto& entry : *entries) size += entry->Info->GetSize(&counted);
    return size;
}

int64_t AssetMemoryProfiler::GetSizePerType(EAssetType type, const std::optional<std::string>& label) const {
    const Entries* entries = Chosen(label);
    if (!entries) return 0;
    std::set<std::string> counted;
    int64_t size = 0;
    for (const auto& entry : *entries) size += entry->Info->GetSizePerType(type, &counted);
    return size;
}

OrderedMap<std::string, int64_t> AssetMemoryProfiler::GetDetailedSizePerType(
    EAssetType type, const std::optional<std::string>& label) const {
    OrderedMap<std::string, int64_t> map;
    const Entries* entries = Chosen(label);
    // Rows are kept per path, which suits only the shared types; for the rest the map is empty.
    if (!entries || !AssetInformationStruct::IsTypeUnique(type)) return map;
    for (const auto& entry : *entries) entry->Info->GetDetailedSizePerType(type, map);
    return map;
}

}  // namespace game
