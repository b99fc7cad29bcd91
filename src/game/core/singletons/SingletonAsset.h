#pragma once

#include "engine/base/FrameStep.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Class.h"
#include "engine/resources/Resources.h"
#include "game/core/singletons/ISingleton.h"

namespace game {

/// Base of a table of settings. It is loaded at the first use: from `T::PATH` if it declares one, else from
/// "Singletons/<class>". Without either it has its defaults.
///
///     class GameSettings : public SingletonAsset<GameSettings> {
///         CLASS(GameSettings, SingletonAsset<GameSettings>)
template <class T>
class SingletonAsset : public Asset {
public:
    /// None while it is being loaded.
    static Ptr<T> instance() {
        if (!m_instance) [[unlikely]]
            CreateInstance();
        return m_instance.get();
    }
    static bool isInstanceCreated() { return m_instance != nullptr; }

    static void CreateInstance(bool force = false) {
        if (force) DestroyInstance();
        if (m_instance || !ISingleton::MayCreate(m_state)) return;
        m_state = ISingleton::EState::CREATING_INSTANCE;
        m_instance = Load();
        m_state = ISingleton::EState::READY;
    }

    static void DestroyInstance() {
        if (m_instance) ReleaseAtEndOfFrame(std::exchange(m_instance, nullptr));
    }

private:
    static std::shared_ptr<T> Load() {
        std::shared_ptr<T> asset;
        if (!ISingleton::OwnPath<T>().empty()) asset = Resources::Load<T>(ISingleton::OwnPath<T>());
        if (!asset)
            asset = Resources::Load<T>(fmt::format("{}{}", ISingleton::RESOURCES_FOLDER, T::StaticClass().name()));
        return asset ? asset : std::make_shared<T>();
    }

    static inline ISingleton::EState m_state = ISingleton::EState::INIT;
    static inline std::shared_ptr<T> m_instance;
};

}  // namespace game
