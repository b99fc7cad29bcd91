/*
 * Keeps behaviours' parameter records by class and turns them to and from data. Get finds a record
 * or makes it, Load fills records through it, and Save writes them back under the behaviours'
 * names.
 */
#include "game/ai/brains/BrainData.h"

#include "engine/reflect/Describe.h"

namespace game {
namespace {

constexpr std::string_view SUFFIX = "Data";

}  // namespace

DESCRIBE(StateComponentData)

StateComponentData& BrainData::Get(const Class& type) {
    // Classes are compared by identity, so a record of a derived class does not match.
    for (const auto& record : *m_records) {
        if (&record->objectClass() == &type) return *record;
    }
    return *m_records->emplace_back(static_cast<StateComponentData*>(type.Create().release()));
}

void BrainData::Load(const Json& data, LoadContext& context) {
    // Data of the wrong form leaves the records untouched. Otherwise a new list is started, and
    // copies made earlier keep the old one.
    if (!engine::detail::ExpectMap(data, context)) return;
    *this = {};
    for (const auto& [name, fields] : data.members()) {
        const Class* type = Class::Find(fmt::format("{}{}", name, SUFFIX));
        if (type && type->IsA(StateComponentData::StaticClass())) {
            type->Load(Get(*type).described().address, fields, context);
        } else {
            context.Error(fields, fmt::format("no behaviour '{}' has parameters", name));
        }
    }
}

Json BrainData::Save() const {
    Json data = Json::Object();
    for (const auto& record : *m_records) {
        const auto [type, address] = record->described();
        // Cuts off the suffix that Load adds: `WanderData` has 10 characters, less 4 leaves
        // `Wander`.
        data.Set(std::string(type->name().substr(0, type->name().size() - SUFFIX.size())), type->Save(address));
    }
    return data;
}

}  // namespace game

engine::Json engine::DataForm<game::BrainData>::Save(const game::BrainData& value) {
    return value.Save();
}
