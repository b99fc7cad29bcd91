#pragma once

#include "engine/base/Json.h"
#include "engine/base/Ref.h"

namespace game {

class PersistenceData;

/// One section of the save document, which it reads after a load and writes before a save.
class PersistenceSystem : public Trackable {
public:
    /// Gives every value its default.
    virtual void Reset() = 0;
    /// Throws `CorruptedSaveException` for what it cannot read.
    virtual void Load() = 0;
    virtual void Save() = 0;
    /// Whether the document is of an older version than the section's format.
    virtual bool Upgrade() { return false; }

    const std::string& name() const { return m_systemName; }
    /// The document; none until the system is registered with one.
    const Ref<PersistenceData>& data() const { return m_persistenceData; }
    void setData(Ref<PersistenceData> data) { m_persistenceData = data; }
    std::string version() const;
    /// Saves the section and returns it; none without a document.
    Json ToJSON();

    /// Set when a cached value changes. Its owner clears it and asks for a save.
    bool IsDirty() const { return m_isDirty; }
    void setIsDirty(bool dirty) { m_isDirty = dirty; }

    /// The dotted path of one of the section's keys.
    std::string GetKey(std::string_view key, bool platformSpecific = false) const;
    /// None if nothing is stored, or there is no document.
    Json GetObject(std::string_view key, bool platformSpecific = false) const;
    bool KeyExists(std::string_view key, bool platformSpecific = false) const;
    /// For int, int64_t, float, bool and std::string. Throws for a stored value that does not convert.
    template <class T>
    T Get(std::string_view key, T defaultValue, bool platformSpecific = false) const;
    void Set(std::string_view key, Json value, bool platformSpecific = false);
    /// Grows the list at the key as needed, and leaves anything but a list alone.
    void SetObjectAtIndex(std::string_view key, size_t index, Json value, bool platformSpecific = false);

protected:
    /// What a `CacheData` is to its system.
    class CacheEntry {
    public:
        virtual void Reset() = 0;
        virtual void Load() = 0;
        virtual void Save() = 0;

    protected:
        ~CacheEntry() = default;
    };

    /// A member of a system that the `Cache_` operations reset, load and save: `x()` reads it and `x.Set()` writes it.
    template <class T>
    class CacheData final : public CacheEntry {
    public:
        CacheData(PersistenceSystem* system, std::string_view key, T defaultValue = T())
            : m_system(*system), m_key(key), m_default(defaultValue), m_value(defaultValue) {
            system->m_cacheData.push_back(this);
        }
        CacheData(const CacheData&) = delete;

        const T& operator()() const { return m_value; }
        void Set(const T& value) {
            m_system.m_isDirty |= value != m_value;
            m_value = value;
        }
        void Add(const T& amount) { Set(m_value + amount); }

    private:
        void Reset() override { m_value = m_default; }
        void Load() override { m_value = m_system.Get(m_key, m_default); }
        void Save() override { m_system.Set(m_key, m_value); }

        PersistenceSystem& m_system;
        std::string_view m_key;
        T m_default;
        T m_value;
    };

    /// Without a name, its keys lie at the document's root.
    explicit PersistenceSystem(std::string name = {}) : m_systemName(std::move(name)) {}

    /// Keys lie under each key that is pushed.
    void PushKey(std::string key) { m_keyStack.push_back(std::move(key)); }
    void PopKey() { m_keyStack.pop_back(); }

    void Cache_Reset();
    void Cache_Load();
    void Cache_Save();

private:
    std::string m_systemName;
    Ref<PersistenceData> m_persistenceData;
    std::vector<std::string> m_keyStack;
    std::vector<CacheEntry*> m_cacheData;
    bool m_isDirty = false;
};

}  // namespace game
