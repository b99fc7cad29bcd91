#pragma once

#include "engine/reflect/LoadContext.h"

namespace engine {

/// Watches documents load, in place of the log. The content checker uses it to find the line that an error is on.
class DocumentWatcher {
public:
    virtual ~DocumentWatcher() = default;

    /// `file` is the baked file's path from its data folder.
    virtual void OnDocumentRead(const std::string& file, const Json& document) = 0;
    virtual void OnError(const std::string& file, const Json& at, std::string_view message) = 0;

    /// May be none.
    static inline DocumentWatcher* current = nullptr;
};

/// Loads a document whose assets and templates are resources.
class ResourceContext : public LoadContext {
public:
    /// `file` is what errors call the document.
    explicit ResourceContext(std::string file) : m_file(std::move(file)) {}

    std::shared_ptr<Asset> FindAsset(std::string_view path, const Class& type) override;
    Object* FindTemplate(std::string_view path) override;

protected:
    void Report(const Json& at, std::string_view message) override;

private:
    std::string m_file;
};

}  // namespace engine
