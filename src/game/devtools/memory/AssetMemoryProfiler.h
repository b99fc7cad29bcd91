#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine

namespace game {

class ShadersSettingsTable;

/// The kinds of what an object uses. Pictures, clips and meshes are shared by path and counted once per question;
/// particle systems and the rest are counted wherever they are met.
enum class EAssetType { Texture, Animation, Mesh, ParticleSystem, Other };

/// One node of what a registered object costs: the object itself, or one asset found on it.
class AssetInformationStruct {
public:
    AssetInformationStruct(engine::SceneObject* go, std::string name, EAssetType type, std::string path, int64_t size);

    static bool IsTypeUnique(EAssetType type);
    void Reset();
    void AddChild(std::shared_ptr<AssetInformationStruct> child);
    /// With a set of the paths counted so far, shared by every node of one measurement; a fresh one when none.
    int64_t GetSize(std::set<std::string>* countedPaths = nullptr) const;
    int64_t GetSizePerType(EAssetType type, std::set<std::string>* countedPaths = nullptr) const;
    void GetDetailedSizePerType(EAssetType type, OrderedMap<std::string, int64_t>& map) const;
    bool Contains(const engine::SceneObject* go) const;
    void RemoveGo(const engine::SceneObject* go);

    engine::SceneObject* go() const { return m_go.get(); }
    std::string Name;
    std::string Path;
    EAssetType Type;
    std::string Subtype;
    int64_t Size;  // bytes
    std::vector<std::shared_ptr<AssetInformationStruct>> Children;

private:
    static void CalculateSize(const AssetInformationStruct& node, std::optional<EAssetType> type, int64_t& size,
                              std::set<std::string>& countedPaths);

    Ref<engine::SceneObject> m_go;
};

/// One registered object, or one lone picture, and the tree of what it costs.
struct GoExtended {
    bool Contains(const engine::SceneObject* go) const;
    void RemoveGo(const engine::SceneObject* go);

    Ref<engine::SceneObject> Go;
    std::string Label;
    std::shared_ptr<AssetInformationStruct> Info;
};

/// A named byte count, for a sorted list in a report.
struct AssetMemoryRawData {
    std::string Name;
    int64_t Bytes = 0;
};

/// Measures what scene objects cost through the assets on them, registered under free labels. Sizes are the bytes
/// that this process holds for each asset.
class AssetMemoryProfiler {
public:
    using Entries = std::vector<std::shared_ptr<GoExtended>>;

    void Reset();
    void AddGo(engine::SceneObject* go, const std::string& label, const std::string& path);
    void AddTexture(engine::SceneObject* go, const std::shared_ptr<engine::Texture>& texture, const std::string& label,
                    const std::string& name);
    void RemoveGo(const engine::SceneObject* go);
    void MoveGoToLabel(engine::SceneObject* go, const std::string& label);
    bool Label_ContainsGo(std::string_view label, const engine::SceneObject* go) const;
    void Label_RemoveGo(std::string_view label, const engine::SceneObject* go);

    const Entries* GetGosPerLabel(std::string_view label) const;
    bool ContainsGo(const engine::SceneObject* go) const { return GetGoExtended(go) != nullptr; }
    std::shared_ptr<GoExtended> GetGoExtended(const engine::SceneObject* go) const;
    int64_t GetGoSize(const engine::SceneObject* go) const;
    int64_t GetGoSizePerType(const engine::SceneObject* go, EAssetType type) const;
    /// Over one label, or every entry for none.
    int64_t GetSize(const std::optional<std::string>& label = std::nullopt) const;
    int64_t GetSizePerType(EAssetType type, const std::optional<std::string>& label = std::nullopt) const;
    OrderedMap<std::string, int64_t> GetDetailedSizePerType(
        EAssetType type, const std::optional<std::string>& label = std::nullopt) const;

    const Entries* gos() const { return m_gos ? &*m_gos : nullptr; }
    const std::vector<std::string>* labels() const { return m_labels ? &*m_labels : nullptr; }

    /// "/PathUnknown/" and the asset's name: assets of one name count as one.
    static std::string GetAssetPath(std::string_view assetName);
    static ShadersSettingsTable& ShadersSettings();

private:
    const Entries* Chosen(const std::optional<std::string>& label) const;
    void AnalyzeObject(engine::SceneObject& go, AssetInformationStruct& root);
    void Register(const std::shared_ptr<GoExtended>& entry);
    void Unregister(const std::shared_ptr<GoExtended>& entry);

    std::optional<Entries> m_gos;
    std::optional<OrderedMap<std::string, Entries>> m_gosPerLabel;
    std::optional<std::vector<std::string>> m_labels;
};

std::string_view AssetTypeName(EAssetType type);

}  // namespace game
