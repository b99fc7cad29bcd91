#pragma once

#include "engine/reflect/Object.h"

namespace engine {

/// Shared content: a mesh, a material, a table of settings. Held by `std::shared_ptr`. In data a field names one by
/// its path, or holds one inline; copying the field shares the asset.
class Asset : public Object {
    CLASS(Asset, Object)

public:
    /// The last part of the path it was loaded by, unless code has named it.
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    /// The resource path; empty for one that is inline or made by code.
    const std::string& path() const { return m_path; }
    /// Sets the name too.
    void setPath(std::string path);

    /// Roughly how much memory it holds.
    virtual size_t byteSize() const { return 0; }
    std::string DebugName() const override;

private:
    std::string m_name;
    std::string m_path;
};

}  // namespace engine
