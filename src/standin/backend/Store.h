#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace standin {

/// What the servers remember: named JSON objects, each in a file. Change them in place; `Commit` writes those that
/// differ.
class Store {
public:
    explicit Store(Files::Path folder) : m_folder(std::move(folder)) {}

    const Files::Path& folder() const { return m_folder; }

    /// Empty at first. Throws for a name that is no plain file name, and for a file that is there but cannot be read.
    Json Document(const std::string& name);
    /// Lasts only as long as the process.
    Json Memory(std::string_view name) { return m_memory.EnsureObject(name); }

    /// Throws if a file cannot be written.
    void Commit();
    /// Forgets the changes to the documents since the last commit.
    void Abandon() { m_open.clear(); }

private:
    struct OpenDocument {
        Json contents;
        std::string asRead;
    };

    Files::Path PathOf(const std::string& name) const { return m_folder / (name + ".json"); }

    Files::Path m_folder;
    std::map<std::string, OpenDocument> m_open;
    Json m_memory = Json::Object();
};

}  // namespace standin
