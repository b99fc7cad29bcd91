/*
 * Keeps a flat copy of what a canvas shows and turns it into batches, draws, covers and pointer
 * hits. Flatten lists the branch, parents before children, when its version changes; Poll then
 * reads the values that may have changed, and Place works out matrices and clips from them.
 * Batches are made again only once something marks them stale. Submit, AddCovers and Raycast all
 * work from the same nodes. Models are not batched but hold a place in the drawing order.
 */
#include "engine/ui/drawing/CanvasContent.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/Raycaster.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Mask.h"

namespace engine {
namespace {

// Half of one step of an 8-bit alpha; less than this would round to 0.
constexpr float INVISIBLE_ALPHA = 0.5f / 255.f;
// Serves as the bounds of models and of the focus frame, which are not measured. Unless a clip
// narrows it, it overlaps whatever lies within a billion units, so they keep their place in the
// order.
constexpr Rect EVERYWHERE{-1e9f, -1e9f, 2e9f, 2e9f};

Ref<RectTransform> focusFrame;
uint64_t structureChangeCount = 0;

Mat4 ScaleAbout(Vec2 point, float scale) {
    // The offset keeps the point still: for 10 and scale 1.5 it is -5, and 10 * 1.5 - 5 = 10.
    return Mat4::TRS(Vec3(point * (1.f - scale)), Quat::identity, {scale, scale, 1.f});
}

/// What a component can be to the branch of a canvas.
enum Role : uint8_t {
    CANVAS = 1 << 0,
    RAYCASTER = 1 << 1,
    GRAPHIC = 1 << 2,
    MASK = 1 << 3,
    GROUP = 1 << 4,
    RENDERER = 1 << 5,
    KNOWN = 1 << 7,
};

/// Worked out once for each class, since a branch is looked through again whenever anything in it changes.
uint8_t RoleOf(const Component& component) {
    static std::vector<uint8_t> roles;  // by class index
    const Class& type = component.objectClass();
    if (type.index() >= roles.size()) roles.resize(type.index() + 1);
    uint8_t& role = roles[type.index()];
    // KNOWN is part of each stored value, so 0 means a class not looked at yet, and one without a
    // role is not looked at twice.
    if (!role) {
        const auto bit = [&](const Class& base, Role given) { return type.IsA(base) ? given : 0; };
        role = KNOWN | bit(Canvas::StaticClass(), CANVAS) | bit(CanvasRaycaster::StaticClass(), RAYCASTER) |
               bit(Graphic::StaticClass(), GRAPHIC) | bit(RectMask::StaticClass(), MASK) |
               bit(CanvasGroup::StaticClass(), GROUP) | bit(Renderer::StaticClass(), RENDERER);
    }
    return role;
}

bool TakesHits(const SceneObject& object) {
    const CanvasRaycaster* raycaster = object.GetComponentInParents<CanvasRaycaster>();
    return raycaster && raycaster->enabled();
}

/// Whether something placed by `matrix` lies in the plane of the canvas.
bool IsFlat(const Mat4& matrix) {
    return matrix(2, 0) == 0.f && matrix(2, 1) == 0.f && matrix(2, 3) == 0.f;
}

/// A rounded band that starts `gap` outside `rect`.
void AddFrame(UiMesh& mesh, const Rect& rect, float gap, float width, Color color) {
    constexpr int STEPS_IN_A_CORNER = 6;
    constexpr float CORNER_RADIUS = 40.f;
    // A small rectangle gets smaller corners: 100 by 60 gives a radius of 30 and corner centres 20
    // to each side of the middle.
    const float radius = std::min({CORNER_RADIUS, rect.width / 2.f, rect.height / 2.f});
    const Vec2 reach = rect.size() * 0.5f - Vec2::one * radius;
    const auto at = [&](int step, float offset) {
        // Steps 0 to 6 turn through the first corner. Step 7 starts the next at the same angle, so
        // the piece from 6 to 7 is a straight side, and step 28 is step 0 again.
        const int corner = step / (STEPS_IN_A_CORNER + 1) % 4;
        const float turns = corner + static_cast<float>(step % (STEPS_IN_A_CORNER + 1)) / STEPS_IN_A_CORNER;
        const float angle = turns * std::numbers::pi_v<float> / 2.f;
        const Vec2 side(corner == 0 || corner == 3 ? 1.f : -1.f, corner < 2 ? 1.f : -1.f);
        return Vertex{Vec3(rect.center() + side * reach + Vec2(std::cos(angle), std::sin(angle)) * (radius + offset)),
                      color};
    };
    for (int step = 0; step < 4 * (STEPS_IN_A_CORNER + 1); ++step) {
        mesh.AddPolygon(std::array{at(step, gap), at(step + 1, gap), at(step + 1, gap + width), at(step, gap + width)});
    }
}

}  // namespace

CanvasContent::CanvasContent(Canvas& canvas) : m_canvas(canvas), m_watcher(Transform::NewWatcher()) {}
CanvasContent::~CanvasContent() {
    Transform::EndWatcher(m_watcher);
}

void CanvasContent::SetFocusFrame(RectTransform* rect) {
    focusFrame = rect;
}
uint64_t CanvasContent::structureChanges() {
    return structureChangeCount;
}

void CanvasContent::Clear() {
    for (const Models& models : m_models) {
        for (const Ref<Renderer>& renderer : models.renderers) {
            if (renderer) renderer->setEmbedded(false);
        }
    }
    m_models.clear();
    m_nodes.clear();
    m_branchVersion.reset();
    m_batchesStale = true;
}

bool CanvasContent::IsShown() const {
    for (const SceneObject* object = &m_canvas.object(); object; object = object->parent()) {
        const Canvas* canvas = object->GetComponent<Canvas>();
        if (canvas && !canvas->enabled()) return false;
    }
    return m_canvas.drawsItself();
}

void CanvasContent::Update() {
    if (!IsShown()) return Clear();
    const bool restructured = m_branchVersion != m_canvas.object().branchVersion();
    if (restructured) Flatten();
    const SceneObject* above = m_canvas.object().parent();
    const CanvasGroup::Effect outer = above ? CanvasGroup::EffectOn(*above) : CanvasGroup::Effect();
    // Lowered before the look, so that what changes while it looks is seen the next time.
    const bool noted = Transform::TakeWatched(m_watcher) || std::exchange(m_outer, outer) != outer;
    if (noted || restructured) {
        // Poll stands first so that it runs in either case: Place reads the values it stores,
        // above all after Flatten has made new nodes.
        if (Poll() || restructured) Place(restructured);
    }
    m_batchesStale |= std::exchange(m_focus, focusFrame) != focusFrame;
    // Set every time, because the canvas that a model has just left may have cleared it.
    for (const Models& models : m_models) {
        for (const Ref<Renderer>& renderer : models.renderers) renderer->setEmbedded(true);
    }
}

void CanvasContent::Flatten() {
    Clear();
    m_branchVersion = m_canvas.object().branchVersion();
    ++structureChangeCount;
    AddBranch(m_canvas.object(), -1);
}

// Adds the object and then its children, so a branch is one run of nodes and end is the index just
// past it. A root with children A and B, where A has one child, gives ends 4, 3, 3 and 4.
void CanvasContent::AddBranch(const SceneObject& object, int parent) {
    if (!object.activeSelf()) return;
    Node node{.transform = &object.transform(), .rect = RectTransform::Of(object), .parent = parent};
    node.takesHits = parent < 0 || m_nodes[parent].takesHits;

    // A model's bones get no nodes, so their movement does not disturb the batches.
    const bool modelOnly = !node.rect && !object.GetComponentInChildren<RectTransform>();
    std::vector<Renderer*> renderers;  // enabled, of this object alone
    if (!modelOnly) {
        for (Component* component : object.components()) {
            const uint8_t role = RoleOf(*component);
            // Nothing has been stored yet, so returning here drops the whole branch of a nested
            // canvas that is disabled or overrides its sorting. The canvas that this content
            // belongs to has no parent node and is not tested.
            if (role & CANVAS && parent >= 0) {
                const auto* canvas = static_cast<const Canvas*>(component);
                if (!canvas->enabled() || canvas->overrideSorting()) return;
            } else if (role & RAYCASTER) {
                // Read before disabled components are skipped, because a disabled raycaster has to
                // switch hits off for its branch.
                node.takesHits = component->enabled();
            } else if (!component->enabled()) {
                continue;
            } else if (role & GRAPHIC && node.rect) {
                node.graphic = static_cast<Graphic*>(component);
            } else if (role & MASK && node.rect) {
                node.mask = static_cast<const RectMask*>(component);
            } else if (role & GROUP) {
                node.group = static_cast<const CanvasGroup*>(component);
            }
            if (role & RENDERER) renderers.push_back(static_cast<Renderer*>(component));
        }
    } else if (m_canvas.mode() != CanvasMode::World) {
        renderers = object.GetComponentsInChildren<Renderer>();
        std::erase_if(renderers, [](const Renderer* renderer) { return !renderer->enabled(); });
    }
    node.models = AddModels(renderers);
    if (modelOnly) {
        node.transform = nullptr;
    } else {
        object.transform().setWatcher(m_watcher);
    }

    // An index, since adding children may move the nodes in memory and leave a reference dangling.
    const size_t index = m_nodes.size();
    m_nodes.push_back(node);
    if (!modelOnly) {
        for (const SceneObject* child : object.children()) AddBranch(*child, static_cast<int>(index));
    }
    m_nodes[index].end = m_nodes.size();
}

int CanvasContent::AddModels(std::span<Renderer* const> renderers) {
    if (m_canvas.mode() == CanvasMode::World || renderers.empty()) return -1;
    m_models.push_back({{renderers.begin(), renderers.end()}});
    return static_cast<int>(m_models.size()) - 1;
}

bool CanvasContent::Poll() {
    bool changed = false;
    const bool drawn = Graphics::Available();
    for (Node& node : m_nodes) {
        const auto see = [&]<class T>(T& seen, const T& now) {
            // Compared by bytes, so a NaN equals itself and does not count as a change at each
            // poll.
            if (std::memcmp(&seen, &now, sizeof(T)) == 0) return;
            seen = now;
            changed = node.moved = true;
        };
        Seen& seen = node.seen;
        // The parent comes earlier in the list, so its effect is already up to date.
        const CanvasGroup::Effect& inherited = node.parent < 0 ? m_outer : m_nodes[node.parent].seen.group;
        const CanvasGroup::Effect group = node.group ? node.group->Within(inherited) : inherited;
        if (group != seen.group) {
            // Adds 1 only when interactable flips; a change of alpha alone just asks for new
            // batches.
            structureChangeCount += group.interactable != seen.group.interactable;
            seen.group = group;
            changed = true;
        }
        // The root's own pose is left out: Submit hands it over with each draw, so moving the
        // canvas keeps its batches.
        if (node.transform && node.parent >= 0) {
            see(seen.position, node.transform->localPosition());
            see(seen.rotation, node.transform->localRotation());
            see(seen.scale, node.transform->localScale());
        }
        if (node.rect) {
            see(seen.rect, node.rect->rect());
            see(seen.drawnScale, node.rect->drawnScale());
        }
        if (node.graphic && node.graphic->revision() != seen.revision) {
            // Not marked as moved: new content needs new batches but no new matrices.
            seen.revision = node.graphic->revision();
            changed = true;
            // Nothing but the batches reads a mesh, and while undrawn they are never made.
            if (drawn) Guard(node.graphic, [&] { node.graphic->mesh(); });
        }
    }
    return changed;
}

// Works down from the root, redoing only nodes that moved or lie under one that did, unless
// everything is asked for. Raycast tests areas with toCanvas, while drawing uses drawnToCanvas,
// which also carries drawnScale.
void CanvasContent::Place(bool everything) {
    for (Node& node : m_nodes) {
        // A parent comes before its children, so it has been placed already.
        node.placed =
            std::exchange(node.moved, false) || everything || (node.parent >= 0 && m_nodes[node.parent].placed);
        if (node.parent < 0 || !node.placed) continue;
        const Node& parent = m_nodes[node.parent];
        const Mat4 local = Mat4::TRS(node.seen.position, node.seen.rotation, node.seen.scale);
        node.toCanvas = parent.toCanvas * local;
        // While the parent's two matrices agree, one product serves both; below a node with a
        // drawn scale they part.
        node.drawnToCanvas = parent.drawnToCanvas == parent.toCanvas ? node.toCanvas : parent.drawnToCanvas * local;
        if (node.seen.drawnScale != 1.f) {
            node.drawnToCanvas = node.drawnToCanvas * ScaleAbout(node.seen.rect.center(), node.seen.drawnScale);
        }
        node.clip = parent.clip;
        if (parent.mask) {
            // A mask clips its children and not itself. A window from 0 to 100 under a clip from
            // 50 to 200 leaves 50 to 100; with no outer clip the window is met with itself.
            const Rect window = TransformRect(parent.seen.rect, parent.drawnToCanvas);
            node.clip = Rect::Intersection(window, parent.clip.value_or(window));
        }
        if (node.models >= 0) m_models[node.models].clip = node.clip;
    }
    m_batchesStale = true;
}

std::span<const Batcher::Batch> CanvasContent::batches() {
    if (!std::exchange(m_batchesStale, false)) return m_batcher.batches();
    if (!m_defaultMaterial) {
        m_defaultMaterial = Resources::Load<Material>("UI/Default");
        m_maskMaterial = Resources::Load<Material>("UI/Mask");
    }
    m_batcher.Clear();
    m_covers.clear();
    if (!m_nodes.empty()) BatchBranch(0, 0);
    // After the branch, so the frame lies over it, and before Join, which wants every piece added.
    BatchFocusFrame();
    m_batcher.Join();
    return m_batcher.batches();
}

void CanvasContent::BatchBranch(size_t index, uint8_t maskDepth) {
    const Node& node = m_nodes[index];
    const float alpha = node.seen.group.alpha;
    const Batcher::Kind masked{.stencil = maskDepth > 0 ? StencilMode::Test : StencilMode::Off, .reference = maskDepth};
    const auto* shape = node.graphic ? ObjectCast<const Mask>(node.mask) : nullptr;

    if (node.graphic && (!shape || shape->showMaskGraphic())) {
        const Color tint = node.graphic->tint().WithAlpha(node.graphic->tint().a * alpha);
        if (tint.a >= INVISIBLE_ALPHA) BatchGraphic(node, masked, tint);
        // Only a fully opaque graphic under no stencil can be counted on to hide what is behind
        // it.
        if (tint.a >= 1.f && maskDepth == 0) AddCover(node);
    }
    if (node.models >= 0 && alpha >= INVISIBLE_ALPHA) {
        Batcher::Kind kind = masked;
        kind.placeholder = node.models;
        m_batcher.Add(kind, {.bounds = EVERYWHERE, .clip = node.clip});
    }

    // A graphic without a texture is its own rectangle, which the clip already is.
    const auto textured = [](const UiMesh::Part& part) { return part.texture != nullptr; };
    const bool stencilled = shape && std::ranges::any_of(node.graphic->mesh().parts, textured);
    const auto inner = static_cast<uint8_t>(maskDepth + stencilled);
    // Raises the stencil over the mask's shape for the children, which test for the new depth. The
    // same shape drawn with Decrement afterwards restores it for what follows: from depth 1,
    // children test for 2 and later siblings for 1 again.
    if (stencilled) BatchGraphic(node, {m_maskMaterial, {}, StencilMode::Increment, maskDepth}, Color::white);
    for (size_t child = index + 1; child < node.end; child = m_nodes[child].end) BatchBranch(child, inner);
    if (stencilled) BatchGraphic(node, {m_maskMaterial, {}, StencilMode::Decrement, inner}, Color::white);
}

void CanvasContent::BatchGraphic(const Node& node, Batcher::Kind kind, Color tint) {
    const UiMesh& mesh = node.graphic->mesh();
    // Relies on the modes that change the stencil coming after Test. Their shapes count even when
    // wholly clear, so they pass the check below.
    const bool forStencil = kind.stencil > StencilMode::Test;
    // Without a GPU, a clear rectangle costs as much to draw as any other.
    if (!forStencil && std::ranges::all_of(mesh.vertices, [](const Vertex& vertex) { return vertex.color.a == 0; })) {
        return;
    }
    Batcher::Piece piece{.vertices = mesh.vertices,
                         .toCanvas = node.drawnToCanvas,
                         .tint = tint,
                         .bounds = TransformRect(node.graphic->meshBounds(), node.drawnToCanvas),
                         .clip = node.clip};
    const auto& own = node.graphic->material() ? node.graphic->material() : m_defaultMaterial;
    // Each part carries the bounds of the whole mesh, so parts of different kinds count as
    // overlapping and stay in order.
    for (size_t i = 0; i < mesh.parts.size(); ++i) {
        const UiMesh::Part& part = mesh.parts[i];
        // The part's material goes before the graphic's, and that before the default; a stencil
        // kind keeps the mask material it came with.
        if (!forStencil) kind.material = part.material ? part.material : own;
        kind.texture = part.texture;
        piece.indices = mesh.IndicesOf(i);
        if (!piece.indices.empty()) m_batcher.Add(kind, piece);
    }
}

void CanvasContent::AddCover(const Node& node) {
    const std::optional<Rect> solid = node.graphic->solidRect();
    const Mat4& matrix = node.drawnToCanvas;
    // Turned, sheared or tilted, the area might no longer be an upright rectangle, and the cover
    // would claim too much. Even a quarter turn is left out.
    if (!solid || !IsFlat(matrix) || matrix(0, 1) != 0.f || matrix(1, 0) != 0.f) return;
    Rect cover = TransformRect(*solid, matrix);
    if (node.clip) cover = Rect::Intersection(cover, *node.clip);
    if (cover.width > 0.f && cover.height > 0.f) m_covers.push_back(cover);
}

void CanvasContent::AddCovers(std::vector<Rect>& onScreen) {
    if (m_branchVersion != m_canvas.object().branchVersion()) Update();
    if (!IsShown()) return;
    // Called for its side effect: the covers are gathered while batches are made.
    batches();
    const Mat4 toScreen = m_canvas.transform().localToWorld();
    if (!IsFlat(toScreen) || toScreen(0, 1) != 0.f || toScreen(1, 0) != 0.f) return;
    for (const Rect& cover : m_covers) onScreen.push_back(TransformRect(cover, toScreen));
}

void CanvasContent::BatchFocusFrame() {
    // Nodes without a rectangle hold null, so an unset focus would match one of them.
    if (!m_focus) return;
    const auto node = std::ranges::find(m_nodes, m_focus.get(), &Node::rect);
    if (node == m_nodes.end()) return;
    UiMesh mesh;
    // The dark band runs from 12 inside the edge to 4 outside, and the light one over it from 9
    // inside to 1 outside, which leaves 3 dark on either side.
    AddFrame(mesh, node->seen.rect, -12.f, 16.f, Color(0.29f, 0.17f, 0.1f));
    AddFrame(mesh, node->seen.rect, -9.f, 10.f, Color(1.f, 0.85f, 0.25f));
    m_batcher.Add({m_defaultMaterial}, {mesh.vertices, mesh.indices, node->drawnToCanvas,
                                        Color::white.WithAlpha(node->seen.group.alpha), EVERYWHERE, node->clip});
}

void CanvasContent::Submit(DrawList& list) {
    // The nodes hold plain pointers into the scene, so a branch that changed since the last Update
    // has to be listed again first.
    if (m_branchVersion != m_canvas.object().branchVersion()) Update();
    Draw draw;
    draw.transform = m_canvas.transform().localToWorld();
    draw.sortingOrder = m_canvas.sortingOrder();
    draw.distance = list.DistanceTo(m_canvas.rootCanvas()->transform().position());
    for (const Batcher::Batch& batch : batches()) {
        const Batcher::Kind& kind = batch.kind;
        draw.mask = {
            .stencil = kind.stencil, .reference = kind.reference, .writesColor = kind.stencil <= StencilMode::Test};
        if (kind.placeholder >= 0) {
            SubmitModels(list, m_models[kind.placeholder],
                         {.transform = draw.transform,
                          .mask = draw.mask,
                          .queue = RenderQueue::TRANSPARENT,
                          .sortingOrder = draw.sortingOrder,
                          .distance = draw.distance});
        } else if (!batch.indices.empty()) {
            draw.material = kind.material.get();
            draw.texture = kind.texture.get();
            draw.vertices = batch.vertices;
            draw.indices = batch.indices;
            list.Add(draw);
        }
    }
}

void CanvasContent::SubmitModels(DrawList& list, const Models& models, Draw place) const {
    std::vector<Renderer*> shown(models.renderers.begin(), models.renderers.end());
    if (models.clip) {
        // The clip is in canvas units and the renderers' bounds are not, so the bounds are brought
        // over before the test.
        const Mat4 toCanvas = place.transform.inverse();
        std::erase_if(shown, [&](const Renderer* renderer) {
            const Bounds bounds = renderer->bounds().Transformed(toCanvas);
            return !models.clip->Overlaps({bounds.min().xy(), bounds.size().xy()});
        });
        const Mat4 toClipSpace = list.view().projection * list.view().view * place.transform;
        const auto inViewport = [&](Vec2 point) {
            return (toClipSpace.ProjectPoint(Vec3(point)).xy() + Vec2::one) * 0.5f;
        };
        const Vec2 a = inViewport(models.clip->min());
        const Vec2 b = inViewport(models.clip->max());
        // A turned or mirrored canvas can swap the corners, so they are sorted for each axis.
        place.mask.clip = Rect::FromMinMax(Vec2::Min(a, b), Vec2::Max(a, b));
    }
    if (!shown.empty()) list.Embed(shown, place);
}

void CanvasContent::Raycast(Vec2 screenPoint, std::vector<PointerHit>& hits) {
    if (!TakesHits(m_canvas.object())) return;
    Camera* camera = m_canvas.eventCamera();
    // An overlay needs no camera; any other canvas needs an active one that does not draw into a
    // texture.
    if (!m_canvas.isOverlay() && (!camera || !camera->activeAndEnabled() || camera->targetTexture())) return;
    Update();
    const RectTransform& own = m_canvas.rectTransform();
    const std::optional<Vec2> onCanvas = own.ScreenToLocal(screenPoint, camera);
    if (!onCanvas) return;
    const Vec3 onRoot = m_canvas.rootCanvas()->rectTransform().ScreenToWorld(screenPoint, camera).value_or(Vec3());
    // One distance for all hits of this canvas, measured to the plane of its root; 0 without a
    // camera.
    const float distance = camera ? Vec3::Distance(camera->ScreenPointToRay(screenPoint).origin, onRoot) : 0.f;

    // What is drawn last lies on top, so going backwards lists the front hit first.
    for (size_t i = m_nodes.size(); i-- > 0;) {
        const Node& node = m_nodes[i];
        if (!node.graphic || !node.takesHits || !node.seen.group.blocksRaycasts) continue;
        if (!node.graphic->raycastTarget() || (node.clip && !node.clip->Contains(*onCanvas))) continue;
        const Vec2 margin = Vec2::one * node.graphic->hitMargin();
        const Rect area = Rect::FromMinMax(node.seen.rect.min() - margin, node.seen.rect.max() + margin);
        // A cheap early test for flat nodes alone: the line of sight can meet a tilted one at
        // another point than the canvas.
        if (IsFlat(node.toCanvas) && !TransformRect(area, node.toCanvas).Contains(*onCanvas)) continue;
        const std::optional<Vec2> local = node.rect->ScreenToLocal(screenPoint, camera);
        if (!local || !area.Contains(*local)) continue;
        hits.push_back({&node.graphic->object(), camera, node.rect->TransformPoint(Vec3(*local)), distance,
                        m_canvas.sortingOrder(), true});
    }
}

}  // namespace engine
