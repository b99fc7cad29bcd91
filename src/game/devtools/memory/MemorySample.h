#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Trackable.h"

namespace engine {
class Object;
struct XmlElement;
}  // namespace engine

namespace game {

/// How a sample sizes what it records: as this process holds it, or as a device of one of three classes would, which
/// differ in how finely they keep square pictures.
enum class EMemorySizeStrategy { Profiler, DeviceQuarter, DeviceHalf, DeviceFull };

/// Type names by the group that shows them ("Textures", "Meshes" ...), in the order shown.
using MemoryTypeGroups = OrderedMap<std::string, std::vector<std::string>>;

/// One memory measurement, or a set of them. Sizes are bytes, in 64 bits throughout.
class AbstractMemorySample {
public:
    using ESizeStrategy = EMemorySizeStrategy;

    static constexpr std::string_view XML_PARAM_SAMPLE = "Sample";
    static constexpr std::string_view XML_PARAM_NAME = "name";
    static constexpr std::string_view XML_PARAM_ID = "id";
    static constexpr std::string_view XML_PARAM_SIZE = "size";
    static constexpr std::string_view XML_PARAM_SIZE_RAW = "sizeRaw";
    static constexpr std::string_view XML_PARAM_AMOUNT = "amount";
    static constexpr std::string_view XML_PARAM_SIZE_STRATEGY = "sizeStrategy";

    virtual ~AbstractMemorySample() = default;

    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> name) { m_name = std::move(name); }
    ESizeStrategy sizeStrategy() const { return m_sizeStrategy; }
    /// A new strategy sizes again what is recorded.
    void setSizeStrategy(ESizeStrategy strategy);

    virtual void Clear() = 0;
    virtual int64_t GetTotalMemorySize() const = 0;
    virtual void Size_Recalculate() = 0;
    /// The element of this sample, with the lists grouped by `typeGroups` when there are some.
    virtual engine::XmlElement ToXML(const MemoryTypeGroups* typeGroups) = 0;
    virtual void FromXML(const engine::XmlElement* xml) = 0;

    /// "512k" below a megabyte, "1.50Mb" from one on.
    static std::string FormatSizeString(int64_t bytes);
    static std::string_view StrategyName(ESizeStrategy strategy);
    static std::optional<ESizeStrategy> StrategyByName(std::string_view name);

private:
    std::optional<std::string> m_name;
    ESizeStrategy m_sizeStrategy = ESizeStrategy::Profiler;
};

/// The objects of one measurement, one list per type name, each sorted largest first once analysed.
class MemorySample : public AbstractMemorySample {
public:
    static constexpr std::string_view TYPE_GROUPS_OTHER = "Other";

    /// One measured object. It does not keep the object alive: one that has died keeps the size it had.
    struct ObjectDetails {
        ObjectDetails(engine::Object& object, ESizeStrategy strategy);
        ObjectDetails(std::string type, int64_t instanceId, std::string name, int64_t memSize);

        void CalculateSize(ESizeStrategy strategy);
        /// None once the object has died, and for details read back from a report.
        engine::Object* obj() const;

        int64_t MemSize = 0;
        int64_t InstanceID = 0;
        std::string Name;
        std::string Type;

    private:
        engine::Object* m_object = nullptr;
        engine::LifeId m_life;
    };
    using DetailsList = std::vector<std::shared_ptr<ObjectDetails>>;
    using DetailsMap = OrderedMap<std::string, DetailsList>;

    MemorySample(std::optional<std::string> name, ESizeStrategy strategy);

    void Clear() override;
    void AddObject(engine::Object* object);
    void AddGeneric(const std::string& typeName, engine::Object& object);
    void AddGeneric(const std::string& typeName, int64_t objectId, std::string objectName, int64_t memSize);
    std::shared_ptr<ObjectDetails> FindObjectDetails(std::string_view type, int64_t objectId) const;
    /// Sorts every list.
    void Analyze();
    static void SortObjectDetailsList(DetailsList& list);

    int64_t GetMemorySizePerType(std::string_view type) const;
    int64_t GetMemorySizePerTypeGroup(std::string_view group) const;
    static int64_t GetMemorySizePerTypeInObjects(std::string_view type, const DetailsMap* objects);
    int64_t GetTotalMemorySize() const override;

    void TypeGroups_Apply(const MemoryTypeGroups* typeGroups);
    void TypeGroups_Clear();
    const DetailsList* TypeGroups_GetObjectDetails(std::string_view group) const;

    void Size_Recalculate() override;
    engine::XmlElement ToXML(const MemoryTypeGroups* typeGroups) override;
    void FromXML(const engine::XmlElement* xml) override;

    const DetailsMap* objects() const { return m_objects ? &*m_objects : nullptr; }
    const DetailsMap* typeGroupsObjects() const { return m_typeGroupsObjects ? &*m_typeGroupsObjects : nullptr; }

private:
    int64_t Xml_AddObjectDetailsList(engine::XmlElement& root, const DetailsList& list, const std::string& listName,
                                     bool includeDetails) const;
    void FromXMLChild(const engine::XmlElement& node, const engine::XmlElement* parent);

    std::optional<DetailsMap> m_objects;
    std::optional<MemoryTypeGroups> m_typeGroups;
    std::optional<DetailsMap> m_typeGroupsObjects;
};

/// Several samples by key: one per memory category of a set, say.
class MemorySampleCollection : public AbstractMemorySample {
public:
    MemorySampleCollection(std::optional<std::string> name, ESizeStrategy strategy);

    void AddSample(const std::string& key, std::shared_ptr<AbstractMemorySample> sample);
    std::shared_ptr<AbstractMemorySample> GetSample(std::string_view key) const;
    const OrderedMap<std::string, std::shared_ptr<AbstractMemorySample>>* samples() const {
        return m_samples ? &*m_samples : nullptr;
    }

    void Clear() override;
    int64_t GetTotalMemorySize() const override;
    void Size_Recalculate() override;
    engine::XmlElement ToXML(const MemoryTypeGroups* typeGroups) override;
    void FromXML(const engine::XmlElement*) override {}

private:
    std::optional<OrderedMap<std::string, std::shared_ptr<AbstractMemorySample>>> m_samples;
};

/// What a sample of this engine reads of an object: its own bytes, and for an asset what it holds.
namespace MemorySizes {

int64_t RuntimeSize(engine::Object& object);
std::string TypeName(engine::Object& object);
std::string ObjectName(engine::Object& object);
/// An element name made of `text`: what cannot stand in one becomes "_", and one that would start badly gets a "_".
std::string XmlName(std::string_view text);

}  // namespace MemorySizes

}  // namespace game
