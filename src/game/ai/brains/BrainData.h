#pragma once

#include "engine/reflect/Object.h"

namespace game {

/// Base of a behaviour's parameters. The record of `Wander` is `WanderData`.
class StateComponentData : public Object {
    CLASS(StateComponentData, Object)
};

/// The parameters of one kind of creature: one record for each class, shared by all copies of the template. In data,
/// `{Wander: {speed: 3}, Idle: {restTime: [1, 2]}}`.
class BrainData {
public:
    /// A record that the data left out is made with its defaults.
    StateComponentData& Get(const Class& type);
    void Load(const Json& data, LoadContext& context);
    Json Save() const;

private:
    using Records = std::vector<std::unique_ptr<StateComponentData>>;

    std::shared_ptr<Records> m_records = std::make_shared<Records>();
};

}  // namespace game

namespace engine {

template <class T>
struct DataForm;

template <>
struct DataForm<game::BrainData> {
    static void Load(game::BrainData& value, const Json& data, LoadContext& context) { value.Load(data, context); }
    static Json Save(const game::BrainData& value);
};

}  // namespace engine
