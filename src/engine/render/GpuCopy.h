#pragma once

namespace engine {

/// The device's copy of an asset, made when the asset is first drawn. Only `render/gl` knows what is inside.
class GpuObject {
public:
    virtual ~GpuObject() = default;
};

/// Where an asset keeps its `GpuObject`. A copied asset starts without one.
class GpuCopy {
public:
    GpuCopy() = default;
    GpuCopy(const GpuCopy&) {}
    GpuCopy& operator=(const GpuCopy&) {
        m_object.reset();
        return *this;
    }

    template <class T>
    T& Get() const {
        if (!m_object) m_object = std::make_unique<T>();
        return static_cast<T&>(*m_object);
    }
    void Drop() { m_object.reset(); }

private:
    mutable std::unique_ptr<GpuObject> m_object;
};

}  // namespace engine
