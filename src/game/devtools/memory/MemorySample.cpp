/*
 * Turns objects into records of size, name and type, sorts and sums them by type or by groups that
 * the caller gives, and writes and reads them as XML. A record measures its object under the
 * sample's size strategy; changing the strategy measures again, and a record whose object is gone
 * keeps its last size. Group lists share their records with the type lists but are filled at the
 * time of grouping, so groups have to be applied again after objects are added. A collection holds
 * whole samples under keys and passes strategy changes down to them.
 */
#include "game/devtools/memory/MemorySample.h"

#include "engine/animation/AnimationClip.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/Xml.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/reflect/Asset.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

// A factor, not a count: multiplying by it turns bytes into KB, and KB into MB.
constexpr float KILOBYTE = 1.f / 1024.f;
constexpr int UNSCALED_WIDTH = 1024;

template <class T>
bool IsExactly(engine::Object& object) {
    return &object.objectClass() == &T::StaticClass();
}

// Share of an object's measured size that the device strategies count; 1 leaves the size as it is.
// Transform is tested with IsA, so classes derived from it get its factor too, while the others
// have to match exactly.
float FactorOf(engine::Object& object) {
    if (IsExactly<engine::AnimationClip>(object)) return 0.3384f;
    if (IsExactly<engine::SceneObject>(object)) return 0.622f;
    if (object.objectClass().IsA(engine::Transform::StaticClass())) return 0.7f;
    if (IsExactly<engine::ParticleEmitter>(object)) return 0.8f;
    if (IsExactly<engine::ParticleRenderer>(object)) return 0.72f;
    return 1.f;
}

bool IsPowerOfTwo(int x) {
    // x & (x - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. Zero has no
    // set bit and is ruled out first.
    return x != 0 && (x & (x - 1)) == 0;
}

float BitsPerPixel(const engine::Texture& texture, EMemorySizeStrategy strategy) {
    const float bits = texture.format() == engine::TextureFormat::Rgba ? 32.f : 8.f;
    // No format of this engine is compressed, so a square power-of-two picture counts finer unless it is 1024 wide.
    const bool scaled =
        texture.width() == texture.height() && IsPowerOfTwo(texture.width()) && texture.width() != UNSCALED_WIDTH;
    if (!scaled) return bits;
    // A 512 x 512 Rgba picture counts 32 bits per pixel under DeviceFull, 8 under DeviceHalf and 2
    // under DeviceQuarter; at 1024 x 1024 it counts 32 under each.
    switch (strategy) {
        case EMemorySizeStrategy::DeviceQuarter: return bits * 0.0625f;
        case EMemorySizeStrategy::DeviceHalf: return bits * 0.25f;
        default: return bits;
    }
}

int MipCount(const engine::Texture& texture) {
    if (texture.filter() != engine::TextureFilter::Mipmapped) return 1;
    // Levels from the longer side down to 1: 256 x 64 gives 1 + 8 = 9.
    return 1 + static_cast<int>(std::floor(std::log2(std::max(texture.width(), texture.height()))));
}

/// What a device would hold of a picture. Plain pictures only: one that is drawn into lives on the device alone.
int64_t DeviceTextureBytes(const engine::Texture& texture, EMemorySizeStrategy strategy) {
    if (&texture.objectClass() != &engine::Texture::StaticClass()) return 0;
    const double bits = BitsPerPixel(texture, strategy);
    double sum = 0.;
    int64_t w = texture.width();
    int64_t h = texture.height();
    for (int level = 0; level < MipCount(texture); ++level) {
        // Summed as double so that fractions of a byte survive to the end. A mipmapped 4 x 4 Rgba
        // picture has 16 + 4 + 1 pixels: 84 bytes under DeviceFull, and under DeviceQuarter 4 + 1
        // + 0.25, cut to 5.
        sum += bits * static_cast<double>(w * h) * 0.125;
        w /= 2;
        h /= 2;
    }
    return static_cast<int64_t>(sum);
}

}  // namespace

// AbstractMemorySample

void AbstractMemorySample::setSizeStrategy(ESizeStrategy strategy) {
    if (strategy == m_sizeStrategy) return;
    m_sizeStrategy = strategy;
    Size_Recalculate();
}

std::string AbstractMemorySample::FormatSizeString(int64_t bytes) {
    const float kb = static_cast<float>(bytes) * KILOBYTE;
    // 1,536 bytes read "1.5k"; from 1,048,576 bytes on the text is in Mb with two decimals, there
    // "1.00Mb".
    if (kb < 1024.f) return fmt::format("{:.7g}k", kb);
    return fmt::format("{:.2f}Mb", kb * KILOBYTE);
}

std::string_view AbstractMemorySample::StrategyName(ESizeStrategy strategy) {
    switch (strategy) {
        case ESizeStrategy::Profiler: return "Profiler";
        case ESizeStrategy::DeviceQuarter: return "DeviceQuarter";
        case ESizeStrategy::DeviceHalf: return "DeviceHalf";
        case ESizeStrategy::DeviceFull: return "DeviceFull";
    }
    return "Profiler";
}

// Inverse of StrategyName, built on it so that both agree. A strategy added there must join this
// list too, or FromXML rejects its name.
std::optional<EMemorySizeStrategy> AbstractMemorySample::StrategyByName(std::string_view name) {
    for (const ESizeStrategy strategy : {ESizeStrategy::Profiler, ESizeStrategy::DeviceQuarter,
                                         ESizeStrategy::DeviceHalf, ESizeStrategy::DeviceFull}) {
        if (StrategyName(strategy) == name) return strategy;
    }
    return std::nullopt;
}

// ObjectDetails

MemorySample::ObjectDetails::ObjectDetails(engine::Object& object, ESizeStrategy strategy)
    : InstanceID(object.instanceId()),
      Name(MemorySizes::ObjectName(object)),
      Type(MemorySizes::TypeName(object)),
      m_object(&object),
      m_life(object.lifeId()) {
    // Name and type are copied above and stay readable after the object has died.
    CalculateSize(strategy);
}

// For records read back from text, with no object to measure: they keep the size they are given.
MemorySample::ObjectDetails::ObjectDetails(std::string type, int64_t instanceId, std::string name, int64_t memSize)
    : MemSize(memSize), InstanceID(instanceId), Name(std::move(name)), Type(std::move(type)) {}

engine::Object* MemorySample::ObjectDetails::obj() const {
    return m_object && m_life.alive() ? m_object : nullptr;
}

void MemorySample::ObjectDetails::CalculateSize(ESizeStrategy strategy) {
    engine::Object* object = obj();
    if (!object) return;
    // Starts from the raw size each time, so going from one device strategy to another does not
    // multiply factors.
    MemSize = MemorySizes::RuntimeSize(*object);
    if (strategy == ESizeStrategy::Profiler) return;
    if (const auto* texture = dynamic_cast<engine::Texture*>(object)) {
        MemSize = DeviceTextureBytes(*texture, strategy);
        return;
    }
    const float factor = FactorOf(*object);
    // Cuts to whole bytes: 1,000 bytes of a Transform give 699, since 0.7f lies just below 0.7.
    if (factor != 1.f) MemSize = static_cast<int64_t>(static_cast<double>(MemSize) * factor);
}

// MemorySample

MemorySample::MemorySample(std::optional<std::string> name, ESizeStrategy strategy) {
    // Comes before setName because Clear also drops the name.
    Clear();
    setName(std::move(name));
    setSizeStrategy(strategy);
}

void MemorySample::Clear() {
    TypeGroups_Clear();
    if (m_objects) m_objects->clear();
    setName(std::nullopt);
}

void MemorySample::AddObject(engine::Object* object) {
    if (object) AddGeneric(MemorySizes::TypeName(*object), *object);
}

void MemorySample::AddGeneric(const std::string& typeName, engine::Object& object) {
    if (!m_objects) m_objects.emplace();
    DetailsList& list = (*m_objects)[typeName];
    // An id already listed for the type keeps its first record, so adding an object twice neither
    // doubles nor refreshes its size.
    if (FindObjectDetails(typeName, object.instanceId())) return;
    list.push_back(std::make_shared<ObjectDetails>(object, sizeStrategy()));
}

void MemorySample::AddGeneric(const std::string& typeName, int64_t objectId, std::string objectName, int64_t memSize) {
    if (!m_objects) m_objects.emplace();
    DetailsList& list = (*m_objects)[typeName];
    if (FindObjectDetails(typeName, objectId)) return;
    list.push_back(std::make_shared<ObjectDetails>(typeName, objectId, std::move(objectName), memSize));
}

std::shared_ptr<MemorySample::ObjectDetails> MemorySample::FindObjectDetails(std::string_view type,
                                                                             int64_t objectId) const {
    const DetailsList* list = m_objects ? m_objects->Find(type) : nullptr;
    if (!list) return nullptr;
    const auto found = std::ranges::find(*list, objectId, [](const auto& details) { return details->InstanceID; });
    return found == list->end() ? nullptr : *found;
}

void MemorySample::Analyze() {
    if (!m_objects) return;
    // Only sorts; sizes were taken when the objects were added. Later additions stand at the end
    // until the next sort.
    for (auto& [type, list] : *m_objects) SortObjectDetailsList(list);
}

void MemorySample::SortObjectDetailsList(DetailsList& list) {
    std::ranges::sort(list, [](const auto& a, const auto& b) {
        // Largest first; the name settles ties, so that equal sizes do not come in a chance order.
        if (a->MemSize != b->MemSize) return a->MemSize > b->MemSize;
        return engine::Strings::Compare(a->Name, b->Name) < 0;
    });
}

int64_t MemorySample::GetMemorySizePerTypeInObjects(std::string_view type, const DetailsMap* objects) {
    const DetailsList* list = objects ? objects->Find(type) : nullptr;
    if (!list) return 0;
    int64_t total = 0;
    for (const auto& details : *list) total += details->MemSize;
    return total;
}

int64_t MemorySample::GetMemorySizePerType(std::string_view type) const {
    return GetMemorySizePerTypeInObjects(type, objects());
}

int64_t MemorySample::GetMemorySizePerTypeGroup(std::string_view group) const {
    return GetMemorySizePerTypeInObjects(group, typeGroupsObjects());
}

int64_t MemorySample::GetTotalMemorySize() const {
    if (!m_objects) return 0;
    int64_t total = 0;
    for (const auto& [type, list] : *m_objects) total += GetMemorySizePerType(type);
    return total;
}

void MemorySample::TypeGroups_Clear() {
    m_typeGroups.reset();
    if (m_typeGroupsObjects) m_typeGroupsObjects->clear();
}

void MemorySample::TypeGroups_Apply(const MemoryTypeGroups* typeGroups) {
    // Groups are built anew each time. With none given, the old ones are gone and the map stays
    // empty.
    TypeGroups_Clear();
    if (!m_objects) return;
    if (!m_typeGroupsObjects) m_typeGroupsObjects.emplace();
    if (!typeGroups) return;
    std::set<std::string, std::less<>> used;
    for (const auto& [group, types] : *typeGroups) {
        DetailsList& list = (*m_typeGroupsObjects)[group];
        for (const std::string& type : types) {
            // A type named in two groups is put in both, so the groups may add up to more than
            // GetTotalMemorySize: a type of 3 MB in two groups counts 6 MB.
            const DetailsList* details = m_objects->Find(type);
            if (!details) continue;
            used.insert(type);
            list.insert(list.end(), details->begin(), details->end());
        }
        SortObjectDetailsList(list);
    }
    DetailsList& other = (*m_typeGroupsObjects)[std::string(TYPE_GROUPS_OTHER)];
    for (const auto& [type, details] : *m_objects) {
        if (!used.contains(type)) other.insert(other.end(), details.begin(), details.end());
    }
    SortObjectDetailsList(other);
}

const MemorySample::DetailsList* MemorySample::TypeGroups_GetObjectDetails(std::string_view group) const {
    return m_typeGroupsObjects ? m_typeGroupsObjects->Find(group) : nullptr;
}

void MemorySample::Size_Recalculate() {
    if (m_objects) {
        for (auto& [type, list] : *m_objects) {
            for (const auto& details : list) details->CalculateSize(sizeStrategy());
            SortObjectDetailsList(list);
        }
    }
    if (m_typeGroupsObjects) {
        // The group lists point to the records measured above, so they need sorting only.
        for (auto& [group, list] : *m_typeGroupsObjects) SortObjectDetailsList(list);
    }
}

engine::XmlElement MemorySample::ToXML(const MemoryTypeGroups* typeGroups) {
    if (typeGroups) TypeGroups_Apply(typeGroups);
    const DetailsMap* lists = typeGroups ? typeGroupsObjects() : objects();
    engine::XmlElement element{.name = std::string(XML_PARAM_SAMPLE)};
    element.attributes[std::string(XML_PARAM_NAME)] = name().value_or("");
    element.attributes[std::string(XML_PARAM_SIZE_STRATEGY)] = std::string(StrategyName(sizeStrategy()));
    int64_t total = 0;
    if (lists) {
        for (const auto& [key, list] : *lists) {
            // The group of leftovers is written with its size and amount only, so its objects do
            // not come back through FromXML.
            total += Xml_AddObjectDetailsList(element, list, key, key != TYPE_GROUPS_OTHER);
        }
    }
    element.attributes[std::string(XML_PARAM_SIZE)] = FormatSizeString(total);
    element.attributes[std::string(XML_PARAM_SIZE_RAW)] = engine::Numbers::ToString(total);
    return element;
}

int64_t MemorySample::Xml_AddObjectDetailsList(engine::XmlElement& root, const DetailsList& list,
                                               const std::string& listName, bool includeDetails) const {
    // This reference holds only while root.children does not grow; the items below go into the
    // element's own list.
    engine::XmlElement& listElement = root.children.emplace_back();
    listElement.name = MemorySizes::XmlName(listName);
    int64_t total = 0;
    for (const auto& details : list) {
        total += details->MemSize;
        if (!includeDetails) continue;
        engine::XmlElement& item = listElement.children.emplace_back();
        // FromXMLChild takes the type from this name, with the characters that XmlName replaced: a
        // type "A B" comes back as "A_B".
        item.name = MemorySizes::XmlName(details->Type);
        item.text = details->Name;
        item.attributes[std::string(XML_PARAM_ID)] = engine::Numbers::ToString(details->InstanceID);
        item.attributes[std::string(XML_PARAM_SIZE)] = FormatSizeString(details->MemSize);
        // FromXML reads this exact figure; the formatted size beside it is rounded.
        item.attributes[std::string(XML_PARAM_SIZE_RAW)] = engine::Numbers::ToString(details->MemSize);
    }
    listElement.attributes[std::string(XML_PARAM_SIZE)] = FormatSizeString(total);
    listElement.attributes[std::string(XML_PARAM_SIZE_RAW)] = engine::Numbers::ToString(total);
    listElement.attributes[std::string(XML_PARAM_AMOUNT)] = engine::Numbers::ToString(static_cast<int>(list.size()));
    return total;
}

// Adds to what the sample holds, without clearing it, and does nothing for null. An unknown
// strategy throws before any object is read; a malformed number throws midway and leaves the
// objects read so far.
void MemorySample::FromXML(const engine::XmlElement* xml) {
    if (!xml) return;
    if (!xml->attributes.empty()) {
        setName(xml->attributes.Get(std::string(XML_PARAM_NAME)));
        const std::string strategy = xml->attributes.Get(std::string(XML_PARAM_SIZE_STRATEGY));
        if (!strategy.empty()) {
            const std::optional<ESizeStrategy> known = StrategyByName(strategy);
            if (!known) throw std::invalid_argument(fmt::format("\"{}\" names no size strategy", strategy));
            setSizeStrategy(*known);
        }
    }
    for (const engine::XmlElement& child : xml->children) FromXMLChild(child, xml);
}

void MemorySample::FromXMLChild(const engine::XmlElement& node, const engine::XmlElement* parent) {
    if (!node.children.empty()) {
        // Only leaves count, so a sample written by groups comes back filed by type, and an object
        // written in two groups comes back once.
        for (const engine::XmlElement& child : node.children) FromXMLChild(child, &node);
        return;
    }
    // A leaf is an object's element: its text is the name, and its attributes hold the rest. A list without objects
    // has no id, and records nothing.
    (void)parent;
    const std::string* id = node.attributes.Find(std::string(XML_PARAM_ID));
    const std::string* size = node.attributes.Find(std::string(XML_PARAM_SIZE_RAW));
    if (!id || !size) return;
    const auto number = [](const std::string& text) {
        const std::optional<int64_t> value = engine::Numbers::ParseLong(text);
        if (!value) throw std::invalid_argument(fmt::format("\"{}\" is not a whole number", text));
        return *value;
    };
    AddGeneric(node.name, number(*id), node.text, number(*size));
}

// MemorySampleCollection

MemorySampleCollection::MemorySampleCollection(std::optional<std::string> name, ESizeStrategy strategy) {
    setName(std::move(name));
    setSizeStrategy(strategy);
}

// Replaces a sample already under the key. The sample keeps its own strategy until the
// collection's changes, and must not be null, since the totals and ToXML call through it directly.
void MemorySampleCollection::AddSample(const std::string& key, std::shared_ptr<AbstractMemorySample> sample) {
    if (!m_samples) m_samples.emplace();
    (*m_samples)[key] = std::move(sample);
}

std::shared_ptr<AbstractMemorySample> MemorySampleCollection::GetSample(std::string_view key) const {
    return m_samples ? m_samples->Get(key) : nullptr;
}

void MemorySampleCollection::Clear() {
    setName(std::nullopt);
    m_samples.reset();
}

int64_t MemorySampleCollection::GetTotalMemorySize() const {
    int64_t total = 0;
    if (m_samples) {
        for (const auto& [key, sample] : *m_samples) total += sample->GetTotalMemorySize();
    }
    return total;
}

void MemorySampleCollection::Size_Recalculate() {
    if (!m_samples) return;
    for (const auto& [key, sample] : *m_samples) sample->setSizeStrategy(sizeStrategy());
}

engine::XmlElement MemorySampleCollection::ToXML(const MemoryTypeGroups* typeGroups) {
    engine::XmlElement element{.name = "Samples"};
    element.attributes[std::string(XML_PARAM_NAME)] = name().value_or("");
    if (m_samples) {
        // The key is not written; in the XML a sample is known by its own name attribute.
        for (const auto& [key, sample] : *m_samples) element.children.push_back(sample->ToXML(typeGroups));
    }
    const int64_t total = GetTotalMemorySize();
    element.attributes[std::string(XML_PARAM_SIZE)] = FormatSizeString(total);
    element.attributes[std::string(XML_PARAM_SIZE_RAW)] = engine::Numbers::ToString(total);
    return element;
}

// MemorySizes

namespace MemorySizes {

int64_t RuntimeSize(engine::Object& object) {
    if (const auto* asset = dynamic_cast<engine::Asset*>(&object)) return static_cast<int64_t>(asset->byteSize());
    // Objects of scenes hold little themselves: their record, their name, and the lists of what is on and under them.
    if (const auto* go = dynamic_cast<engine::SceneObject*>(&object)) {
        // Capacity, not size, since reserved room takes memory too. With 8-byte pointers, a name
        // capacity of 15 and room for 4 components and 2 children add 15 + 32 + 16 = 63 bytes to
        // the record.
        return static_cast<int64_t>(sizeof(engine::SceneObject) + go->name().capacity() +
                                    go->components().capacity() * sizeof(void*) +
                                    go->children().capacity() * sizeof(void*));
    }
    // The particular classes are tested before Component, whose test would catch any of them that
    // derive from it. Other components count as a bare Component, whatever fields they add.
    if (dynamic_cast<engine::Transform*>(&object)) return sizeof(engine::Transform);
    if (dynamic_cast<engine::ParticleEmitter*>(&object)) return sizeof(engine::ParticleEmitter);
    if (dynamic_cast<engine::ParticleRenderer*>(&object)) return sizeof(engine::ParticleRenderer);
    if (dynamic_cast<engine::Component*>(&object)) return sizeof(engine::Component);
    return sizeof(engine::Object);
}

// This name is the key of the type lists, so type groups have to use the same spelling.
std::string TypeName(engine::Object& object) {
    return std::string(object.objectClass().name());
}

std::string ObjectName(engine::Object& object) {
    if (const auto* asset = dynamic_cast<engine::Asset*>(&object)) return asset->name();
    if (const auto* sceneObject = dynamic_cast<engine::SceneObject*>(&object)) return sceneObject->name();
    // A component goes by the name of the scene object it is on.
    if (const auto* component = dynamic_cast<engine::Component*>(&object)) return component->object().name();
    return {};
}

std::string XmlName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        // The cast matters: std::isalnum is undefined for negative values, which a char may hold.
        const bool fits = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
        name += fits ? c : '_';
    }
    // XML names may not start with a digit, and those starting with "xml" are reserved: "12 Go"
    // gives "_12_Go", "xmlData" gives "_xmlData", and an empty text gives "_".
    const bool badStart = name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_') ||
                          engine::Strings::ToLower(name).starts_with("xml");
    return badStart ? "_" + name : name;
}

}  // namespace MemorySizes

}  // namespace game
