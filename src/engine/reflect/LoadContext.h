#pragma once

#include "engine/reflect/Object.h"

namespace engine {

class Asset;
class Json;

/// What loading needs from outside the document. By itself it finds nothing and logs its errors.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// None when there is no asset of that class at the path.
    virtual std::shared_ptr<Asset> FindAsset(std::string_view path, const Class& type);
    /// The root object of a template, or none.
    virtual Object* FindTemplate(std::string_view path);

    /// Reports what is wrong with the node `at`. Loading goes on without it.
    void Error(const Json& at, std::string_view message);
    int errorCount() const { return m_errorCount; }

    /// The object that `reference` names: a path from `origin`, or `{template: path}` with an optional `child:` path.
    /// Reports an error and gives none when there is no such object that `wanted` accepts.
    Object* FindObject(const Json& reference, const Object::Filter& wanted, const std::type_info& wantedType);

    /// The object whose fields are being loaded; none for an asset.
    Object* origin = nullptr;

protected:
    virtual void Report(const Json& at, std::string_view message);

private:
    int m_errorCount = 0;
};

}  // namespace engine
