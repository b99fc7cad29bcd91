/*
 * Queues single meshes for the current frame and passes texture copies, pixel reads and questions
 * about the device on to the GL device. A mesh given to `DrawMesh` waits in `meshRequests`, which
 * offers it to each draw list whose camera sees it, until the next window phase clears the queue.
 * The other calls act at once; without a device, `Send` and `Blit` do nothing and `ReadPixels`
 * gives an opaque picture.
 */
#include "engine/render/Graphics.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/view/Frame.h"

namespace engine::Graphics {
namespace {

GraphicsFacts madeUpFacts;

struct MeshRequest {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Mat4 transform;
    int layer = 0;
    int submesh = 0;
    PropertyBlock properties;
};

/// The meshes of this frame. Their records are used again, so that their property blocks need no new memory.
class MeshRequests final : public Drawable {
public:
    MeshRequests() { StartDrawing(); }

    // The records below `m_count` are in use, the rest wait to be used again. With 5 records and a
    // count of 2, the count becomes 3 and record 2 is given; with a count of 5, a sixth is added,
    // which may move the others, so keep no reference across calls.
    MeshRequest& Add() { return m_count++ < m_requests.size() ? m_requests[m_count - 1] : m_requests.emplace_back(); }

    void Clear() {
        // Only the used records need emptying. Their properties must go too, since `DrawMesh`
        // leaves them as they are when it gets none.
        for (MeshRequest& request : std::span(m_requests).first(std::exchange(m_count, 0))) {
            request.mesh.reset();
            request.material.reset();
            request.properties.Clear();
        }
    }

    void Submit(DrawList& list) override {
        if (!list.camera() || m_count == 0) return;
        const Frustum frustum = list.camera()->frustum();
        for (const MeshRequest& request : std::span(m_requests).first(m_count)) {
            const Bounds bounds = request.mesh->bounds().Transformed(request.transform);
            if (!list.camera()->cullingMask().Has(request.layer) || !frustum.Intersects(bounds)) continue;
            // The list gets bare pointers into the record, which holds on to the mesh and the
            // material until `Clear`.
            list.Add({.material = request.material.get(),
                      .mesh = request.mesh.get(),
                      .submesh = request.submesh,
                      .transform = request.transform,
                      .properties = &request.properties,
                      .distance = list.DistanceTo(bounds.center)});
        }
    }

private:
    std::vector<MeshRequest> m_requests;
    size_t m_count = 0;
} meshRequests;

Surface Whole(const RenderTexture& texture) {
    return {&texture, {0, 0, texture.width(), texture.height()}};
}

}  // namespace

FRAME_STEP(Phase::Window, [] { meshRequests.Clear(); })
FRAME_STEP(Phase::Shutdown, [] { meshRequests.Clear(); })

void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& transform, std::shared_ptr<Material> material, int layer,
              int submesh, const PropertyBlock* properties) {
    // A null mesh must stop here, as `Submit` reads its bounds unchecked.
    if (!GlDevice::Current() || !mesh) return;
    MeshRequest& request = meshRequests.Add();
    request.mesh = std::move(mesh);
    request.material = std::move(material);
    request.transform = transform;
    request.layer = layer;
    request.submesh = submesh;
    if (properties) request.properties = *properties;
}

void Send(const Mesh& mesh) {
    if (GlDevice* device = GlDevice::Current(); device && mesh.valid()) device->Send(mesh);
}

void Blit(const Texture& source, RenderTexture& destination, const Material* material) {
    GlDevice* device = GlDevice::Current();
    if (!device) return;
    const std::shared_ptr<Material> plain = material ? nullptr : Material::OfShader("Copy");
    device->SetSurface(Whole(destination));
    Frame::DrawPass(material ? *material : *plain, &source);
}

std::shared_ptr<Texture> ReadPixels(const RenderTexture* source, const std::optional<PixelRect>& area) {
    Surface surface = source ? Whole(*source) : Frame::ScreenSurface();
    if (area) surface.area = surface.area.Intersection(*area);
    auto picture = std::make_shared<Texture>(surface.area.width, surface.area.height);
    const std::span<uint8_t> bytes = picture->EditBytes();

    GlDevice* device = GlDevice::Current();
    if (device && !surface.area.empty()) {
        if (!source) Frame::DrawScreen();
        // The buffer belongs to the picture, so the read takes the picture's size.
        surface.area.width = picture->width();
        surface.area.height = picture->height();
        device->Read(surface, bytes);
    }
    if (!device || !source) {
        // Alpha is every fourth byte from 3, so two pixels have it at 3 and 7. A render texture
        // read from the device keeps its own alpha.
        for (size_t alpha = 3; alpha < bytes.size(); alpha += 4) bytes[alpha] = 255;
    }
    return picture;
}

bool Available() {
    return GlDevice::Expected();
}

GraphicsFacts Facts() {
    // A simulated clock gives the made-up facts even when there is a device.
    return !Time::simulated() && GlDevice::Current() ? GlDevice::Current()->Facts() : madeUpFacts;
}

void SetFacts(GraphicsFacts facts) {
    madeUpFacts = std::move(facts);
}

DrawStatistics Statistics() {
    return GlDevice::Current() ? GlDevice::Current()->statistics() : DrawStatistics{};
}

}  // namespace engine::Graphics
