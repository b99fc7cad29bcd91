/*
 * Dresses a dragon, in the menus or in a run, with the materials and body parts of a disguise, its
 * pets and its fire. Init settles the dragon's sku and collects the tagged renderers and the
 * attach points, and the equip methods work on those lists, so it has to run first. OnCreate picks
 * the outfit from the tournament's build or the user's profile, OnStart can replace it with one
 * asked for through InitAtStart, and messenger events bring later changes. m_menuMode decides
 * between menu and run assets, and the lower attach point indices hold pets while the rest hold
 * accessories.
 */
#include "game/dragon/equip/DragonEquip.h"

#include "engine/base/Strings.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/SceneController.h"
#include "game/app/editions/FlavourManager.h"
#include "game/app/run/ActiveTournament.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/fire/breath/FireBreathNew.h"
#include "game/fx/rendering/RenderQueueSetter.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

constexpr std::string_view BODY_TAG = "DragonBody";
constexpr std::string_view WINGS_TAG = "DragonWings";
constexpr std::string_view SKIN_FOLDER = "Dragons/";
constexpr std::string_view EMPTY_SKIN = "dragon_empty";
constexpr std::string_view DRAGON_SHADER = "Dragon standard";
constexpr std::string_view RENDER_TYPE_TAG = "RenderType";
constexpr std::string_view CUTOUT_TYPE = "TransparentCutout";
constexpr std::string_view OPAQUE_TYPE = "Opaque";
constexpr std::string_view EXCLUDED_ACCESSORY = "PF_Executioner_L_Hat";
constexpr std::string_view SILHOUETTE_MATERIAL = "Game/Materials/DragonSilhouette";
constexpr int WINGS_QUEUE_RAISE = 10;
constexpr std::string_view LOCK_TAG = "Lock";  // what the menu's lock effect looks for
constexpr float PET_TOGGLE_SECONDS = 0.15f;
constexpr std::string_view TURNED_PET = "pet_75";  // sits across its point
constexpr float PET_OUT_SECONDS = 0.3f;            // a menu pet's exit, before it goes
constexpr float MENU_CHANGE_DELAY = 0.25f;         // a change made in the menus shows once its screen has settled

// Null until the users manager has been created, so callers have to test the result before they
// read a choice from it.
Ptr<UserProfile> Profile() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

Definition Disguise(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, sku);
}

// Depth first, starting with the root itself, so the first match in child order wins when a name
// occurs twice. Null when nothing matches.
Ptr<Transform> FindDeep(Transform& root, std::string_view name) {
    if (root.object().name() == name) return &root;
    for (SceneObject* child : root.object().children()) {
        if (const Ptr<Transform> found = FindDeep(child->transform(), name)) return found;
    }
    return nullptr;
}

/// The size of a pet beside a dragon of the menus: its "petScaleMenu" over the dragon's smallest size.
float MenuPetScale(const std::string& dragonSku) {
    DefinitionsManager& rules = *DefinitionsManager::SharedInstance();
    const Definition dragon = rules.GetDefinition(DefinitionsCategory::DRAGONS, dragonSku);
    if (!dragon) return 1.f;
    const float menuScale = dragon->GetAsFloat("petScaleMenu", 1.f);
    float smallest = dragon->GetAsFloat("scaleMin", 1.f);
    if (dragon->GetAsString("type", "") == "special") {
        // A special dragon takes its smallest size from its tiers: scales of 0.8 and 0.5 give 0.5.
        // With no tiers at all it counts as 1.
        std::optional<float> least;
        for (const Definition& tier :
             rules.GetDefinitionsByVariable(DefinitionsCategory::SPECIAL_DRAGON_TIERS, "specialDragon", dragonSku)) {
            const float scale = tier->GetAsFloat("scale", 1.f);
            if (!least || scale < *least) least = scale;
        }
        smallest = least.value_or(1.f);
    }
    // With a "petScaleMenu" of 1.2 and a smallest size of 0.6 the pet is scaled by 2. A size of
    // zero or less would make the division meaningless, so the menu scale is then used as it is.
    return smallest > 0.f ? menuScale / smallest : menuScale;
}

}  // namespace

DESCRIBE(DragonEquip, m_menuMode, m_equipPets, m_equipOnAwake, m_dragonSku)

std::shared_ptr<Material> DragonEquip::sm_silhouetteMaterial;

void DragonEquip::OnCreate() {
    // One silhouette serves all dragons, so only the first creation loads it. It is a copy, which
    // keeps changes away from the loaded asset. After a failed load the pointer stays null, and
    // the next dragon created tries again.
    if (!sm_silhouetteMaterial) {
        if (const std::shared_ptr<Material> loaded = Resources::Load<Material>(SILHOUETTE_MATERIAL))
            sm_silhouetteMaterial = loaded->Copy();
    }
    // Drops any earlier request, so InitAtStart has to be called after OnCreate and before OnStart
    // to have an effect.
    m_initAtStart = false;
    Init();
    // The lists of renderers and points are ready at this point, so a dragon that does not dress
    // itself can still be dressed from outside.
    if (!m_equipOnAwake) return;
    if (!m_menuMode) {
        const SceneController::Mode mode = SceneController::mode();
        // Must come before both calls of EquipPets below, which do nothing once the flag is off.
        // It also stays off for the call in OnStart.
        if (mode == SceneController::Mode::BOSS || mode == SceneController::Mode::BONUS) m_equipPets = false;
        if (const Ptr<const GVTournamentDefinition> tournament = ActiveTournament()) {
            // A tournament run takes the dragon's default fire, so no trial run of the user's own
            // fire is spent. Pets and disguise come from the tournament's build, and the return
            // keeps the profile's disguise from going on over it.
            EquipDefaultFire();
            EquipPets(true);
            if (const Shared<IDragonData>& build = tournament->dragonData()) EquipDisguise(build->disguise());
            return;
        }
        // Uses up a trial run when the equipped fire is on trial, which is why this belongs to the
        // start of a run and is not reached in menu mode.
        EquipFire();
        EquipPets(false);
        if (mode == SceneController::Mode::BONUS) {
            // The bonus mode shows the dragon's default disguise whatever the user has equipped;
            // without such a definition the model keeps its own look.
            if (const Definition def = IDragonData::GetDefaultDisguise(m_dragonSku)) EquipDisguise(def->sku());
            return;
        }
    }
    // Reached in menu mode and in an ordinary run. In menu mode this is all that OnCreate puts on;
    // fire and pets are left to other calls.
    if (const Ptr<UserProfile> profile = Profile()) EquipDisguise(profile->GetEquipedDisguise(m_dragonSku));
}

void DragonEquip::OnStart() {
    if (!m_initAtStart) return;
    // Repeated because the sku is read from the player or the preview, which may have received it
    // only after OnCreate.
    Init();
    EquipDisguise(m_initAtStartDisguise);
    EquipPets(m_initAtStartUseTournament);
    // Follows EquipPets because TogglePets skips points that hold no item.
    TogglePets(m_arePetsVisible, false);
    m_initAtStart = false;
}

// Bound only while enabled, so a change announced while the component is disabled is not received
// here. Each listener added needs its match in OnDisable.
void DragonEquip::OnEnable() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>({this, &DragonEquip::OnDisguiseChanged});
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_PET_CHANGE>({this, &DragonEquip::OnPetChanged});
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>({this, &DragonEquip::OnFireChanged});
}

void DragonEquip::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>({this, &DragonEquip::OnDisguiseChanged});
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_PET_CHANGE>({this, &DragonEquip::OnPetChanged});
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>({this, &DragonEquip::OnFireChanged});
}

void DragonEquip::InitAtStart(std::string_view disguiseSku, bool isTournament, bool arePetsVisible) {
    m_initAtStart = true;
    m_initAtStartDisguise = disguiseSku;
    m_initAtStartUseTournament = isTournament;
    m_arePetsVisible = arePetsVisible;
}

void DragonEquip::Init() {
    // The player's data comes first, then the menu preview's sku. With neither, the value already
    // in m_dragonSku stays, so a described sku works as the fallback.
    if (const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>(); player && player->data())
        m_dragonSku = player->data()->sku();
    else if (const Ptr<MenuDragonPreview> preview = GetComponent<MenuDragonPreview>();
             preview && !preview->sku().empty())
        m_dragonSku = preview->sku();
    m_renderers.clear();
    if (const Ptr<Transform> view = FindDeep(transform(), "view")) {
        for (Renderer* renderer : view->object().GetComponentsInChildren<Renderer>(true)) {
            const std::string& tag = renderer->object().tag();
            // Renderers with other tags, or with no material, are left out, so skins and
            // silhouettes never touch them.
            if ((tag == BODY_TAG || tag == WINGS_TAG) && renderer->sharedMaterial()) m_renderers.emplace_back(renderer);
        }
    }
    // The model's own look, for a skin that has no materials and to take a silhouette off again.
    if (m_originalMaterials.size() != m_renderers.size()) {
        // Init can run again when the renderers already wear a skin. While the count is unchanged
        // the first capture is kept, since a new one would take that skin for the model's own
        // look. The entries share their index with m_renderers, which SetSkin and CleanSkin rely
        // on.
        m_originalMaterials.clear();
        for (const Ref<Renderer>& renderer : m_renderers) m_originalMaterials.push_back(renderer->sharedMaterials());
    }
    m_attachPoints = {};
    for (AttachPoint* point : GetComponentsInChildren<AttachPoint>(true)) {
        // The enum value serves as the index. A point beyond the array is ignored, as is a
        // negative one, which turns into a huge size_t. If two points share a value, the later one
        // replaces the earlier.
        const auto index = static_cast<size_t>(point->point());
        if (index < m_attachPoints.size()) m_attachPoints[index] = point;
    }
}

Ptr<AttachPoint> DragonEquip::GetAttachPoint(EquipablePoint point) const {
    const auto index = static_cast<size_t>(point);
    // Null both for a value outside the array and for a point that this model does not have.
    return index < m_attachPoints.size() ? m_attachPoints[index].get() : nullptr;
}

void DragonEquip::EquipDisguise(std::string_view disguiseSku) {
    // The ordinary way of dressing leaves out this one accessory; a caller that needs another
    // filter uses EquipDisguiseWW directly. The function is static so that it is built only once.
    static const BoolString s_excluded = [](const std::string& id) { return id == EXCLUDED_ACCESSORY; };
    EquipDisguiseWW(disguiseSku, s_excluded);
}

void DragonEquip::EquipDisguiseWW(std::string_view disguiseSku, const BoolString& leaveOff) {
    m_dragonDisguiseSku = disguiseSku;
    Definition def = Disguise(m_dragonDisguiseSku);
    // An unknown sku falls back to the dragon's own first disguise: "dragon_a" gives "dragon_a_0".
    // If that is missing too, the stored sku is cleared and the return leaves materials and
    // accessories as they were.
    if (!def) {
        m_dragonDisguiseSku = m_dragonSku + "_0";
        def = Disguise(m_dragonDisguiseSku);
    }
    if (!def) {
        m_dragonDisguiseSku.clear();
        return;
    }
    const std::string skin = def->GetAsString("skin", "");
    // A run uses materials of its own: skin "red" loads "Dragons/red_body" in the menus and
    // "Dragons/red_ingame_body" in a run. A disguise that names no skin keeps the current
    // materials.
    if (!skin.empty()) SetSkin(m_menuMode ? skin : skin + "_ingame");
    // The old accessories go before the new ones come, or parts of two disguises would be worn
    // together.
    RemoveAccessories();
    EquipAccessories(m_dragonDisguiseSku, leaveOff);
    const std::string trails = def->GetAsString("trails", "");
    // Trails matter only in a run. An empty value is not passed on, so the controller keeps the
    // trails it has.
    if (!m_menuMode && !trails.empty()) {
        if (const Ptr<DragonParticleController> particles = GetComponentInChildren<DragonParticleController>(true))
            particles->setTrailsParticle(trails);
    }
}

void DragonEquip::EquipAccessories(std::string_view disguiseSku, const BoolString& leaveOff) {
    const Definition def = Disguise(disguiseSku);
    if (!def) return;
    for (const std::string& id : def->GetAsList<std::string>("body_parts")) {
        if (id.empty() || leaveOff(id)) continue;
        // The current flavour can forbid a part for this disguise alone. The test comes before
        // loading, so a forbidden part costs nothing to skip.
        if (const Ptr<Flavour> flavour = FlavourManager::GetCurrentFlavour();
            flavour && flavour->IsAccessoryBlacklisted(disguiseSku, id))
            continue;
        const Ptr<SceneObject> source = Resources::LoadTemplate(id);
        if (!source) continue;
        const Ptr<SceneObject> instance = source->Instantiate();
        const Ptr<Equipable> equipable = instance ? instance->GetComponent<Equipable>() : nullptr;
        const Ptr<AttachPoint> point = equipable ? GetAttachPoint(equipable->attachPoint()) : nullptr;
        // The part stays only if it has an Equipable and the model has the point it asks for.
        // Otherwise the instance is destroyed below, as it would be left loose in the scene.
        if (point) {
            point->EquipAccessory(equipable);
            if (m_menuMode) {
                for (RenderQueueSetter* setter : instance->GetComponentsInChildren<RenderQueueSetter>(true))
                    setter->Apply();
            }
        } else if (instance) {
            instance->Destroy();
        }
    }
}

void DragonEquip::SetSkin(std::string_view name) {
    std::string skin(name);
    // An empty name and "default" both mean the dragon's first skin, so "dragon_a" becomes
    // "dragon_a_0".
    if (skin.empty() || skin == "default") skin = m_dragonSku + "_0";
    m_bodyMaterial = Resources::Load<Material>(fmt::format("{}{}_body", SKIN_FOLDER, skin));
    m_wingsMaterial = Resources::Load<Material>(fmt::format("{}{}_wings", SKIN_FOLDER, skin));
    for (size_t i = 0; i < m_renderers.size(); ++i) {
        Renderer* renderer = m_renderers[i];
        if (!renderer) continue;
        const bool wings = renderer->object().tag() == WINGS_TAG;
        const std::shared_ptr<Material>& material = wings ? m_wingsMaterial : m_bodyMaterial;
        // The materials that a locked silhouette tagged for the menu's lock effect lose the tag as they go.
        if (FeatureSettingsManager::IsLockEffectEnabled()) {
            // Has to happen before the materials are replaced below, since afterwards the renderer
            // no longer leads to the tagged ones.
            for (const std::shared_ptr<Material>& replaced : renderer->sharedMaterials())
                if (replaced) replaced->SetOverrideTag(std::string(LOCK_TAG), "");
        }
        if (material) {
            // Fills as many places as the renderer had, so one with two materials gets the skin
            // twice and each part of its mesh is still drawn.
            renderer->setSharedMaterials(Renderer::Materials(renderer->sharedMaterials().size(), material));
        } else if (i < m_originalMaterials.size()) {
            // The skin has no material for this kind of renderer, so the model's own set returns.
            // Body and wings are decided separately: a skin with only a body material leaves the
            // wings original.
            renderer->setSharedMaterials(m_originalMaterials[i]);
        }
    }
}

// Replaces the dragon materials with the empty skin inside m_originalMaterials itself, so SetSkin
// falls back to the empty look from then on. It also takes off any skin being worn, because the
// stored set is put back on each renderer.
void DragonEquip::CleanSkin() {
    const std::shared_ptr<Material> body = Resources::Load<Material>(fmt::format("{}{}_body", SKIN_FOLDER, EMPTY_SKIN));
    const std::shared_ptr<Material> wings =
        Resources::Load<Material>(fmt::format("{}{}_wings", SKIN_FOLDER, EMPTY_SKIN));
    for (size_t i = 0; i < m_renderers.size() && i < m_originalMaterials.size(); ++i) {
        for (std::shared_ptr<Material>& material : m_originalMaterials[i]) {
            // Only materials drawn with the dragon shader are exchanged; others on the same
            // renderer, and empty places, remain.
            if (!material || !material->shader() ||
                material->shader()->displayName().find(DRAGON_SHADER) == std::string::npos)
                continue;
            const std::string type = material->Tag(RENDER_TYPE_TAG);
            // Wings and body are told apart by the material's render type, not by the object's
            // tag, so one renderer can receive both. A replacement that failed to load leaves the
            // old material in place.
            if (type.find(CUTOUT_TYPE) != std::string::npos && wings) {
                material = wings;
            } else if (type.find(OPAQUE_TYPE) != std::string::npos && body) {
                material = body;
            }
        }
        if (m_renderers[i]) m_renderers[i]->setSharedMaterials(m_originalMaterials[i]);
    }
}

namespace {

/// Lays the pictures side by side, in rows, over a canvas the size and kind of the first; gives each its rectangle
/// of the canvas, from 0 to 1.
std::shared_ptr<Texture> PackTextures(const std::vector<std::shared_ptr<Texture>>& textures, std::vector<Rect>& rects) {
    // The list must not be empty and its first picture must exist, which CustomCombine checks
    // before the call. Later entries may be null and are painted white.
    const Texture& first = *textures.front();
    auto packed = std::make_shared<Texture>(first.width(), first.height(), first.format());
    // The grid is as near to square as the count allows. Five pictures give ceil(2.24) = 3 columns
    // and (5 + 2) / 3 = 2 rows; on a canvas of 1024 by 1024 each cell is 341 by 512, and one
    // column of pixels on the right stays unused.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(textures.size()))));
    const int rows = (static_cast<int>(textures.size()) + columns - 1) / columns;
    const int cellWidth = std::max(1, packed->width() / columns);
    const int cellHeight = std::max(1, packed->height() / rows);
    for (size_t i = 0; i < textures.size(); ++i) {
        // Cells fill row by row from the bottom left. In a grid of 3 columns with cells of 341 by
        // 512, picture 4 starts at x = 341 and y = 512.
        const int left = static_cast<int>(i) % columns * cellWidth;
        const int bottom = static_cast<int>(i) / columns * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                // Samples at pixel centres: a cell 4 wide reads at 0.125, 0.375, 0.625 and 0.875.
                // Every picture is stretched or shrunk to its cell, whatever its own size or
                // proportions.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(cellWidth);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(cellHeight);
                const Color color = textures[i] ? textures[i]->GetPixelBilinear(u, v) : Color::white;
                packed->SetPixel(left + x, bottom + y, Color32(color));
            }
        }
        // Worked out from the whole-pixel cells rather than from 1 / columns, so the rectangles
        // match what was painted even when the division left a remainder.
        rects.emplace_back(static_cast<float>(left) / static_cast<float>(packed->width()),
                           static_cast<float>(bottom) / static_cast<float>(packed->height()),
                           static_cast<float>(cellWidth) / static_cast<float>(packed->width()),
                           static_cast<float>(cellHeight) / static_cast<float>(packed->height()));
    }
    packed->setFilter(first.filter());
    return packed;
}

}  // namespace

// Merges the skinned mesh and rigid parts into one skinned mesh with one texture. boneAnchors runs
// parallel to parts and names the bone each part hangs on. The vertex ranges and textures are
// built in the same order, skinned mesh first, and that shared order is what later pairs each mesh
// with its rectangle. The parts' own renderers are not changed here.
void DragonEquip::CustomCombine(SkinnedMeshRenderer& skinnedMesh, std::span<MeshRenderer* const> parts,
                                std::span<const std::string> boneAnchors) {
    const std::shared_ptr<Mesh> source = skinnedMesh.mesh();
    if (!source) return;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<BoneWeights> weights;
    std::vector<std::pair<size_t, size_t>> ranges;  // of the vertices, mesh by mesh
    const auto append = [&](const Mesh& mesh, const Mat4& toWorld) {
        // The indices of each mesh count from its own first vertex, so they are shifted by what is
        // already there: after 100 vertices, index 5 of the next mesh becomes 105.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (Vertex vertex : mesh.vertices()) {
            vertex.position = toWorld.TransformPoint(vertex.position);
            vertex.normal = toWorld.TransformVector(vertex.normal).normalized();
            vertices.push_back(vertex);
        }
        for (const uint32_t index : mesh.indices()) indices.push_back(first + index);
        ranges.emplace_back(first, vertices.size());
    };
    append(*source, skinnedMesh.transform().localToWorld());
    weights = source->boneWeights();
    // Pads the weights to one entry per vertex if the source has fewer, so that the entries of the
    // first part start at its first vertex.
    weights.resize(vertices.size());
    const std::vector<Ref<Transform>>& bones = skinnedMesh.bones();
    std::vector<std::shared_ptr<Texture>> textures{
        skinnedMesh.sharedMaterial() ? skinnedMesh.sharedMaterial()->mainTexture() : nullptr};
    for (size_t i = 0; i < parts.size(); ++i) {
        MeshRenderer* part = parts[i];
        // A part without a mesh is skipped before anything is appended, which keeps ranges and
        // textures equal in length.
        if (!part || !part->mesh()) continue;
        append(*part->mesh(), part->transform().localToWorld());
        // Rigid: every vertex of the part wholly on its anchor's bone, or on none.
        BoneWeights rigid{.bones = {}, .weights = {0.f, 0.f, 0.f, 0.f}};
        // Matches by name, and the first bone found wins. If there are fewer anchors than parts,
        // the remaining parts get no bone and keep weights of zero.
        for (size_t bone = 0; i < boneAnchors.size() && bone < bones.size(); ++bone) {
            if (bones[bone] && bones[bone]->object().name() == boneAnchors[i]) {
                rigid = BoneWeights{.bones = {static_cast<uint16_t>(bone), 0, 0, 0}, .weights = {1.f, 0.f, 0.f, 0.f}};
                break;
            }
        }
        // The fill value goes only to the entries that resize adds, which are exactly this part's
        // vertices: growing from 100 to 130 sets the last 30 and leaves the first 100 alone.
        weights.resize(vertices.size(), rigid);
        textures.push_back(part->sharedMaterial() ? part->sharedMaterial()->mainTexture() : nullptr);
    }
    std::vector<Mat4> bindPoses;
    // A missing bone still gets a matrix, because the vertex weights refer to bones by index and a
    // gap would shift all that follow.
    for (const Ref<Transform>& bone : bones) bindPoses.push_back(bone ? bone->worldToLocal() : Mat4());

    // Without a texture on the skinned mesh there is no size or format for the canvas, so the
    // coordinates and the material are left as they are.
    if (textures.front()) {
        std::vector<Rect> rects;
        const std::shared_ptr<Texture> packed = PackTextures(textures, rects);
        for (size_t mesh = 0; mesh < ranges.size() && mesh < rects.size(); ++mesh) {
            const Rect& rect = rects[mesh];
            for (size_t v = ranges[mesh].first; v < ranges[mesh].second; ++v) {
                // Moves each coordinate into its picture's cell: with a rectangle at (0.5, 0) of
                // size 0.5 by 0.5, the point (0.5, 0.5) becomes (0.75, 0.25). Only coordinates
                // from 0 to 1 stay within the cell.
                vertices[v].uv = Vec2(rect.x + vertices[v].uv.x * rect.width, rect.y + vertices[v].uv.y * rect.height);
            }
        }
        if (const std::shared_ptr<Material> material = skinnedMesh.material()) material->setMainTexture(packed);
    }
    // The combined mesh lies in world space as the bones stand now, which is where the bind poses take it from.
    auto combined = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    combined->SetSkin(std::move(weights), std::move(bindPoses));
    skinnedMesh.setMesh(std::move(combined));
}

// Shows the dragon as a silhouette, either by tagging its own materials or by putting the shared
// silhouette on. With the lock effect off and no silhouette loaded, the materials stay as they
// are. Accessories come off in each case, but pets are not touched.
void DragonEquip::EquipDisguiseShadow() {
    m_dragonDisguiseSku = SHADOW_DISGUISE;
    if (FeatureSettingsManager::IsLockEffectEnabled()) {
        // The dragon's own materials draw its silhouette while tagged, and the menu's lock effect finds them by it.
        for (Renderer* renderer : m_renderers) {
            if (!renderer) continue;
            for (const std::shared_ptr<Material>& material : renderer->materials()) {
                material->SetOverrideTag(std::string(LOCK_TAG), "On");
                if (renderer->object().tag() == WINGS_TAG)
                    material->setRenderQueue(material->renderQueue() + WINGS_QUEUE_RAISE);
            }
        }
    } else if (sm_silhouetteMaterial) {
        for (Renderer* renderer : m_renderers) {
            if (!renderer) continue;
            // The number of materials is kept, as in SetSkin, so every part of the mesh is drawn
            // in silhouette.
            renderer->setSharedMaterials(
                Renderer::Materials(renderer->sharedMaterials().size(), sm_silhouetteMaterial));
            // The wings draw over the body's silhouette.
            if (renderer->object().tag() == WINGS_TAG) {
                for (const std::shared_ptr<Material>& material : renderer->materials())
                    material->setRenderQueue(material->renderQueue() + WINGS_QUEUE_RAISE);
            }
        }
    }
    RemoveAccessories();
}

void DragonEquip::RemoveAccessories() {
    // Indices below PET_POINTS belong to pets, so starting there lets a change of disguise keep
    // them.
    for (size_t i = Equipable::PET_POINTS; i < m_attachPoints.size(); ++i) {
        if (AttachPoint* point = m_attachPoints[i]) point->Unequip(true);
    }
}

void DragonEquip::EquipPets(bool useTournamentPets) {
    if (!m_equipPets) return;
    std::vector<std::string> pets;
    if (useTournamentPets) {
        const Ptr<const GVTournamentDefinition> tournament = ActiveTournament();
        // Without a tournament or its build the points are left alone; the user's own pets are not
        // used instead.
        if (!tournament || !tournament->dragonData()) return;
        pets = tournament->dragonData()->pets();
    } else if (const Ptr<UserProfile> profile = Profile()) {
        pets = profile->GetEquipedPets(m_dragonSku);
    }
    // The position in the list is the slot. An empty entry clears its slot, while slots past the
    // end of the list are not touched: a list of two changes slots 0 and 1 only.
    for (size_t i = 0; i < pets.size(); ++i) EquipPet(pets[i], static_cast<int>(i));
}

// Puts a pet on one of the pet points, or clears the point when the sku is empty. It does not look
// at m_equipPets, so a direct call or a pet event works even where EquipPets is switched off.
void DragonEquip::EquipPet(std::string_view petSku, int slot) {
    if (slot < 0 || slot >= Equipable::PET_POINTS) return;
    const Ptr<AttachPoint> point = GetAttachPoint(static_cast<EquipablePoint>(slot));
    if (!point) return;
    if (petSku == TURNED_PET) point->transform().Rotate(Vec3::up, 90.f);
    if (petSku.empty()) {
        // A menu pet leaves with its exit before it goes.
        const Ptr<Equipable> held = point->item();
        if (m_menuMode && held) {
            if (const Ptr<MenuPetPreview> preview = held->GetComponent<MenuPetPreview>())
                preview->SetAnim(MenuPetPreview::Anim::OUT);
            // The object lives on for 0.3 seconds so its exit can be seen. Its end is already
            // arranged here, hence the false passed to Unequip, and the point is free for another
            // pet at once.
            held->object().Destroy(PET_OUT_SECONDS);
            point->Unequip(false);
        } else {
            point->Unequip(true);
        }
        return;
    }
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, petSku);
    // This and the returns below come before the point is given anything, so an unknown pet or one
    // that fails to load leaves the previous one in place.
    if (!def) return;
    const Ptr<SceneObject> source =
        GVAddressablesManager::Instance()->LoadTemplate(def->GetAsString(m_menuMode ? "menuPrefab" : "gamePrefab", ""));
    if (!source) return;
    const Ptr<SceneObject> instance = source->Instantiate();
    if (!instance) return;
    Ptr<MenuPetPreview> preview;
    if (m_menuMode) {
        // In the menus the pet becomes a child of its point and follows it, with offset and
        // rotation cleared so that it sits exactly there.
        instance->transform().SetParent(&point->transform(), Keep::Local);
        instance->transform().setLocalPosition(Vec3());
        instance->transform().setLocalRotation(Quat::identity);
        if (GetComponent<MenuDragonPreview>()) {
            const float scale = MenuPetScale(m_dragonSku);
            instance->transform().setLocalScale(Vec3::one * scale);
            // Particles do not follow the scale of their parents.
            for (ParticleEmitter* particles : instance->GetComponentsInChildren<ParticleEmitter>(true))
                particles->transform().setLocalScale(Vec3::one * scale);
        }
        // Takes the point's layer throughout its hierarchy, so it is drawn by the same cameras as
        // the point.
        Util::SetLayerRecursively(instance.get(), point->object().layer());
        preview = instance->GetComponent<MenuPetPreview>();
        if (preview) preview->setSku(std::string(petSku));
    } else {
        const Ptr<DragonPlayer> player = GetComponent<DragonPlayer>();
        // In a run the pet is only placed at the point and not made its child. Its size comes from
        // the dragon's data, or is 1 without a player.
        const float scale = player && player->data() ? player->data()->petScale() : 1.f;
        instance->transform().setLocalScale(Vec3::one * scale);
        instance->transform().setPosition(point->transform().position());
    }
    if (const Ptr<Equipable> equipable = instance->GetComponent<Equipable>()) point->EquipPet(equipable);
    // The new pet follows the last choice made through TogglePets, so one equipped while pets are
    // hidden stays hidden.
    point->object().SetActive(m_showPets);
    // Once it is where it will be seen: with the dragon's pets hidden it springs in as they are shown again.
    if (preview) preview->SetAnim(MenuPetPreview::Anim::IN);
}

void DragonEquip::UnequipAllPets() {
    // An empty sku clears a slot, so menu pets still play their exit here.
    for (int slot = 0; slot < Equipable::PET_POINTS; ++slot) EquipPet({}, slot);
}

void DragonEquip::TogglePets(bool show, bool animate) {
    // Stored before any point is looked at, so that a pet equipped later follows it even if its
    // point is empty now.
    m_showPets = show;
    // The fifth point keeps its own visibility.
    for (int slot = 0; slot < Equipable::PET_POINTS - 1; ++slot) {
        const Ptr<AttachPoint> point = GetAttachPoint(static_cast<EquipablePoint>(slot));
        if (!point || !point->item()) continue;
        if (!animate) {
            point->object().SetActive(show);
            continue;
        }
        // The animation scales the point, not the pet, so the size that EquipPet gave the pet is
        // kept and the target is simply 1.
        Transform* pet = &point->transform();
        // A toggle still running on this point is ended first, or two sequences would pull at the
        // same scale.
        Tween::KillAll(pet, true);
        if (show) {
            point->object().SetActive(true);
            pet->setLocalScale(Vec3::zero);
            Tween::Sequence(pet).Append(Tweens::Scale(pet, 1.f, PET_TOGGLE_SECONDS).Ease(Ease::OutBack));
        } else {
            // The point is switched off only once the shrink is over, as doing so now would hide
            // the pet before the animation could be seen.
            SceneObject* object = &point->object();
            Tween::Sequence(pet)
                .Append(Tweens::Scale(pet, 0.f, PET_TOGGLE_SECONDS).Ease(Ease::InBack))
                .AppendCall({pet, [object] { object->SetActive(false); }});
        }
    }
}

void DragonEquip::EquipFire() {
    // Chosen before the trial run is taken. With one run left the trial fire is picked, the count
    // drops to 0, and this run still has the fire; the next run gets the default. In the other
    // order the last trial run would be lost.
    const std::string chosen = ChosenFire(m_dragonSku);
    // A fire on trial costs one of its runs, while it has one left.
    if (const std::string fire = EquippedFire(m_dragonSku); !fire.empty()) {
        // EquippedFire returns a name only when there is a profile, so Profile() can be followed
        // here without another test.
        const Shared<FireCollection> collection = Profile()->fireCollection();
        const bool onTrial = collection && collection->GetFireState(fire) != FireState::OWNED;
        if (const int left = onTrial ? collection->GetTrialRunsLeft(fire) : 0; left >= 1)
            collection->SetTrialRunsLeft(fire, left - 1);
    }
    EquipFire(chosen);
}

void DragonEquip::EquipDefaultFire() {
    EquipFire(DefaultFire(m_dragonSku));
}

// Tells which fire OnCreate will equip, without equipping it or spending a trial run, so its
// conditions must stay in step with OnCreate. It asks the player for the sku because Init may not
// have filled m_dragonSku yet. Empty means that no fire is equipped on waking.
std::string DragonEquip::FireOnWaking() const {
    if (!m_equipOnAwake || m_menuMode) return {};
    const Ptr<const DragonPlayer> player = GetComponent<DragonPlayer>();
    const std::string& dragonSku = player ? player->sku() : m_dragonSku;
    return ActiveTournament() ? DefaultFire(dragonSku) : ChosenFire(dragonSku);
}

void DragonEquip::LoadFireAhead() const {
    for (const std::string& path : FireTemplates(FireOnWaking())) {
        if (!Resources::Exists(path, Template::StaticClass())) continue;
        // The flame names its particles rather than holding them: they load too, or their materials' shaders would
        // be compiled in the level's first frame, the compiler's tables on top of all that the level holds by then.
        if (const Ptr<SceneObject> fire = Resources::LoadTemplate(path))
            if (const Ptr<FireBreathDynamic> flame = fire->GetComponent<FireBreathDynamic>())
                flame->LoadParticlesAhead();
    }
}

// Returns an empty string for no profile, no choice and "fire_default" in any letter case, so
// callers have a single test for the default fire.
std::string DragonEquip::EquippedFire(std::string_view dragonSku) {
    const Ptr<UserProfile> profile = Profile();
    std::string fire = profile ? profile->GetEquippedFire(dragonSku) : std::string();
    return fire.empty() || Strings::ToLower(fire) == "fire_default" ? std::string() : fire;
}

// Only reads, so asking costs no trial run. A fire that is not owned needs at least one run left
// or the default replaces it; without a collection the equipped fire is taken as it is.
std::string DragonEquip::ChosenFire(std::string_view dragonSku) {
    const std::string fire = EquippedFire(dragonSku);
    if (fire.empty()) return DefaultFire(dragonSku);
    const Shared<FireCollection> collection = Profile()->fireCollection();
    const bool onTrial = collection && collection->GetFireState(fire) != FireState::OWNED;
    return onTrial && collection->GetTrialRunsLeft(fire) < 1 ? DefaultFire(dragonSku) : fire;
}

std::string DragonEquip::DefaultFire(std::string_view dragonSku) {
    const Ptr<DefinitionsManager> definitions = DefinitionsManager::SharedInstance();
    const std::string dragon = Strings::ToLower(dragonSku);
    // A hidden fire made for this very dragon goes before the general default below, which is why
    // the list is walked twice. The dragon's name is compared without regard to case, and an empty
    // result means that neither was found.
    for (const Definition& fire : definitions->GetDefinitionsList(DefinitionsCategory::FIRES)) {
        if (fire->GetAsString("hidden", "") == "true" &&
            Strings::ToLower(fire->GetAsString("dragonRequired", "")) == dragon) {
            return fire->sku();
        }
    }
    for (const Definition& fire : definitions->GetDefinitionsList(DefinitionsCategory::FIRES)) {
        if (FireCollection::IsDefaultSkin(fire)) return fire->sku();
    }
    return {};
}

// Gives either nothing or exactly two paths, the standard flame and then the mega one, and callers
// index them on that promise. Whether the templates exist is left to the caller.
std::vector<std::string> DragonEquip::FireTemplates(std::string_view fireSku) {
    if (Strings::Trim(fireSku).empty()) return {};
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::FIRES, fireSku);
    if (!def) return {};
    const std::string folder(FireCollection::FIRE_BREATH_PREFABS_PATH);
    return {folder + def->GetAsString("firePrefab", ""), folder + def->GetAsString("fireMegaPrefab", "")};
}

void DragonEquip::EquipFire(std::string_view fireSku) {
    const std::vector<std::string> paths = FireTemplates(fireSku);
    if (paths.empty()) return;
    const Ptr<SceneObject> standard = Resources::LoadTemplate(paths[0]);
    const Ptr<SceneObject> super = Resources::LoadTemplate(paths[1]);
    const Ptr<FireBreathNew> breath = GetComponent<FireBreathNew>();
    // Both flames and the breath must be there before either is set, so the dragon never ends up
    // with the standard flame of one fire and the super flame of another.
    if (!standard || !super || !breath) return;
    breath->setDragonFlameStandard(standard);
    breath->setDragonFlameSuper(super);
}

void DragonEquip::HideResultsEquipment() {
    // Starts after the pet points, so pets are not affected. The accessories are hidden and not
    // unequipped.
    for (size_t i = Equipable::PET_POINTS; i < m_attachPoints.size(); ++i) {
        AttachPoint* point = m_attachPoints[i];
        if (point && point->item() && !point->item()->showOnResults()) point->HideAccessory();
    }
}

void DragonEquip::OnDisguiseChanged(const std::string& dragonSku) {
    // The message goes out for any dragon, so those meant for another are dropped.
    if (dragonSku != m_dragonSku) return;
    // The profile is read when the delay ends, not now, so the disguise shown is the one equipped
    // at that moment.
    CallAfter("disguise", MENU_CHANGE_DELAY, {this, [this] {
                                                  if (const Ptr<UserProfile> profile = Profile())
                                                      EquipDisguise(profile->GetEquipedDisguise(m_dragonSku));
                                              }});
}

void DragonEquip::OnPetChanged(const std::string& dragonSku, int slot, const std::string& petSku) {
    // Unlike a disguise or a fire, a pet changes at once and comes from the message itself; an
    // empty sku takes it off.
    if (dragonSku == m_dragonSku) EquipPet(petSku, slot);
}

void DragonEquip::OnFireChanged(const std::string& dragonSku, const std::string&) {
    if (dragonSku != m_dragonSku) return;
    // Calls the version of EquipFire that takes a sku, so trying fires in the menus uses up no
    // trial run. An empty choice has no templates, and the breath then keeps its flames.
    CallAfter("fire", MENU_CHANGE_DELAY, {this, [this] {
                                              if (const Ptr<UserProfile> profile = Profile())
                                                  EquipFire(profile->GetEquippedFire(m_dragonSku));
                                          }});
}

}  // namespace game
