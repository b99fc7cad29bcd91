/*
 * Provides four capture tools, which fill dropdowns from the game's definitions or the asset
 * catalogue and have a loader show the chosen item. Each OnStart runs the base start first, builds
 * a list of keys in the same order as the dropdown's options, and ends by asking the base to load
 * the selection once assets are ready. From then on the dropdown's index is the only record of the
 * choice: loading and file naming both look it up afresh. List and options must therefore change
 * together.
 */
#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/assets/GVAddressablesLoader.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/AlphanumComparatorFast.h"
#include "game/core/time/RoutineRunner.h"
#include "game/devtools/capture/CaptureTool.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/ui/icons/BaseIcon.h"

namespace game {
namespace {

constexpr std::string_view ENGLISH = "lang_english";
constexpr float RESET_FIELD_OF_VIEW = 30.f;
const Vec3 DRAGON_CAMERA_POSITION{1.f, 2.f, -10.f};
const Vec3 CAMERA_POSITION{0.f, 0.f, -10.f};

// Turns the dropdown's index into a sku, or an empty string when nothing valid is chosen. With
// three skus, 0 to 2 pass and 3 gives empty; with no skus even 0 fails, since 0 >= 0.
std::string Selected(const Ptr<Dropdown>& dropdown, const std::vector<std::string>& skus) {
    if (!dropdown || dropdown->value() < 0 || dropdown->value() >= static_cast<int>(skus.size())) return {};
    return skus[static_cast<size_t>(dropdown->value())];
}

// Sets position, rotation and field of view together, so no earlier camera movement or zoom
// survives a reset.
void PlaceCamera(Camera* camera, const Vec3& position) {
    if (!camera) return;
    camera->transform().setPosition(position);
    camera->transform().setRotation(Quat::identity);
    camera->setFieldOfView(RESET_FIELD_OF_VIEW);
}

}  // namespace

DESCRIBE(PetsCaptureTool, m_petsDropdown, m_petLoader, OnLoadButton)
DESCRIBE(DisguisesCaptureTool, m_dragonSkuDropdown, m_disguiseSkuDropdown, m_dragonLoader, OnLoadButton)

// PetsCaptureTool

void PetsCaptureTool::OnStart() {
    CaptureTool::OnStart();
    // The object can be inactive once the base start returns; the tool then fills no list and
    // requests no load.
    if (!object().activeInHierarchy()) return;
    // The language is set before the loop because Localize is called there while the labels are
    // built.
    LocalizationManager::SharedInstance()->SetLanguage(ENGLISH);
    std::vector<Definition> pets = DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS);
    DefinitionsManager::SortByProperty(pets, "sku", DefinitionsManager::SortType::ALPHANUMERIC);
    m_petSkus.clear();
    std::vector<std::string> options;
    for (const Definition& pet : pets) {
        // Sku and label are added in the same pass after sorting, so an index means the same pet
        // in both lists.
        m_petSkus.push_back(pet->sku());
        options.push_back(
            fmt::format("{} ({})", pet->sku(), LocalizationManager::SharedInstance()->Localize(pet->Get("tidName"))));
    }
    if (m_petsDropdown) {
        m_petsDropdown->setOptions(options);
        // Picks the first entry without raising the change event; the first load comes from
        // LoadWhenAssetsReady below.
        m_petsDropdown->SetWithoutNotify(0);
    }
    // The drag control is given the loader's transform, which is there before any pet has been
    // loaded.
    if (m_petLoader) StartDragControl(&m_petLoader->transform());
    LoadWhenAssetsReady();
}

void PetsCaptureTool::OnDisable() {
    StoreDragControl();
    CaptureTool::OnDisable();
}

std::string PetsCaptureTool::selectedPetSku() const {
    return Selected(m_petsDropdown, m_petSkus);
}

void PetsCaptureTool::LoadSelected() {
    const std::string sku = selectedPetSku();
    if (m_petLoader && !sku.empty()) m_petLoader->Load(sku);
}

void PetsCaptureTool::ResetCamera() {
    PlaceCamera(mainCamera().get(), CAMERA_POSITION);
}

// DisguisesCaptureTool

void DisguisesCaptureTool::OnStart() {
    CaptureTool::OnStart();
    if (!object().activeInHierarchy()) return;
    m_dragonSkus.clear();
    for (const Definition& dragon :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DRAGONS)) {
        m_dragonSkus.push_back(dragon->sku());
    }
    if (m_dragonSkuDropdown) {
        m_dragonSkuDropdown->setOptions(m_dragonSkus);
        m_dragonSkuDropdown->SetWithoutNotify(0);
        // The listener serves later changes by the user; the initial selection above raises no
        // event.
        m_dragonSkuDropdown->onValueChanged().Add({this, &DisguisesCaptureTool::OnDragonChanged});
    }
    // Needs the dragon dropdown already filled, because it reads the selected dragon to find its
    // skins.
    FillDisguises();
    if (m_dragonLoader) {
        // Subscribed before the load is requested, so the first dragon also passes through
        // OnDragonLoaded.
        m_dragonLoader->onDragonLoaded.Add({this, &DisguisesCaptureTool::OnDragonLoaded});
        StartDragControl(&m_dragonLoader->transform());
    }
    // The dragons' models and skins lie in their own bundle, which a scene opened first has not loaded.
    LoadWhenAssetsReady({"dragons"});
}

void DisguisesCaptureTool::OnDisable() {
    StoreDragControl();
    CaptureTool::OnDisable();
}

// Clears the model's own offset, rotation and scale relative to its parent, so each dragon starts
// from the same pose. Without an instance it does nothing.
void DisguisesCaptureTool::OnDragonLoaded(MenuDragonLoader* loader) {
    if (const Ptr<MenuDragonPreview> dragon = loader->dragonInstance()) {
        dragon->transform().setLocalPosition(Vec3::zero);
        dragon->transform().setLocalRotation(Quat::identity);
        dragon->transform().setLocalScale(Vec3::one);
    }
}

// Only the skin list follows the dragon dropdown; the model itself changes when LoadSelected next
// runs.
void DisguisesCaptureTool::OnDragonChanged(int) {
    FillDisguises();
}

// Rebuilds the skins of the selected dragon and returns to the first one, since an index into the
// former dragon's list means nothing in the new one. The sku list is refreshed even without a
// dropdown.
void DisguisesCaptureTool::FillDisguises() {
    m_disguiseSkus.clear();
    for (const Definition& disguise : DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
             DefinitionsCategory::DISGUISES, "dragonSku", selectedDragonSku())) {
        m_disguiseSkus.push_back(disguise->sku());
    }
    if (!m_disguiseSkuDropdown) return;
    m_disguiseSkuDropdown->setOptions(m_disguiseSkus);
    m_disguiseSkuDropdown->SetWithoutNotify(0);
}

std::string DisguisesCaptureTool::selectedDragonSku() const {
    return Selected(m_dragonSkuDropdown, m_dragonSkus);
}

std::string DisguisesCaptureTool::selectedDisguiseSku() const {
    return Selected(m_disguiseSkuDropdown, m_disguiseSkus);
}

void DisguisesCaptureTool::LoadSelected() {
    // Only the dragon's sku is required here; an empty skin sku is passed on to the loader.
    if (m_dragonLoader && !selectedDragonSku().empty())
        m_dragonLoader->LoadDragon(selectedDragonSku(), selectedDisguiseSku(), false, "");
}

void DisguisesCaptureTool::ResetCamera() {
    PlaceCamera(mainCamera().get(), DRAGON_CAMERA_POSITION);
}

}  // namespace game

// The templates and icons

namespace game {

DESCRIBE(SpawnersCaptureTool, m_dropdown, m_loader, OnLoadButton)
DESCRIBE(LiveEventIconsCaptureTool, m_dropdown, m_iconLoader, OnLoadButton)

namespace {

/// The text of the option that the dropdown shows chosen, by its index into `values`.
template <class T, class Get>
std::string SelectedOf(const Ptr<Dropdown>& dropdown, const std::vector<T>& values, Get get) {
    // The bounds are tested before `get` runs, so the getter only receives an existing element. It
    // lets one lookup yield a name, a path or a sku.
    if (!dropdown || dropdown->value() < 0 || dropdown->value() >= static_cast<int>(values.size())) return {};
    return get(values[static_cast<size_t>(dropdown->value())]);
}

}  // namespace

// SpawnersCaptureTool

std::vector<SpawnersCaptureTool::TemplateData> SpawnersCaptureTool::FindTemplates() {
    std::vector<TemplateData> templates;
    const auto file = Resources::Load<TextAsset>("Addressables/addressablesCatalog");
    const Json catalog = file ? Json::Parse(file->text()) : Json();
    std::set<std::string, std::less<>> seen;
    for (const Json& entry : catalog["entries"].items()) {
        const std::string path = entry["assetName"].AsString();
        // The folder test comes first, so only paths under it enter `seen`. A repeated path makes
        // insert report false and is skipped, while equal names in different folders are both
        // kept.
        if (!path.starts_with(TEMPLATES_FOLDER) || !seen.insert(path).second) continue;
        // Keeps the last part of the path: "Game/Entities/Air/Bird2" would give "Bird2".
        const std::string name = std::filesystem::path(path).filename().string();
        // Shared bases, whose names start with "_", are no template of their own.
        if (name.starts_with('_')) continue;
        templates.push_back({name, name, path});
    }
    // Natural order puts "Bird2" before "Bird10"; the stable sort leaves equal names in catalogue
    // order.
    std::ranges::stable_sort(templates, AlphanumComparatorFast{}, &TemplateData::displayName);
    return templates;
}

void SpawnersCaptureTool::OnStart() {
    CaptureTool::OnStart();
    if (!object().activeInHierarchy()) return;
    LocalizationManager::SharedInstance()->SetLanguage(ENGLISH);
    m_templatesList = FindTemplates();
    std::vector<std::string> options;
    for (const TemplateData& entry : m_templatesList) options.push_back(entry.displayName);
    if (m_dropdown) {
        m_dropdown->setOptions(options);
        m_dropdown->SetWithoutNotify(0);
    }
    if (m_loader) StartDragControl(&m_loader->transform());
    LoadWhenAssetsReady();
}

void SpawnersCaptureTool::OnDisable() {
    StoreDragControl();
    CaptureTool::OnDisable();
}

std::string SpawnersCaptureTool::selectedSpawnerName() const {
    return SelectedOf(m_dropdown, m_templatesList, [](const TemplateData& entry) { return entry.name; });
}

std::string SpawnersCaptureTool::GetFilename() const {
    return selectedSpawnerName();
}

void SpawnersCaptureTool::LoadSelected() {
    // Loading goes by path, not by name, because templates in different folders may share a name.
    const std::string path =
        SelectedOf(m_dropdown, m_templatesList, [](const TemplateData& entry) { return entry.path; });
    if (m_loader && !path.empty()) m_loader->LoadAsync(GVAddressablesLoader::GetAssetIdFromPath(path, 1));
}

void SpawnersCaptureTool::ResetCamera() {
    PlaceCamera(mainCamera().get(), CAMERA_POSITION);
}

// LiveEventIconsCaptureTool

void LiveEventIconsCaptureTool::OnStart() {
    CaptureTool::OnStart();
    if (!object().activeInHierarchy()) return;
    LocalizationManager::SharedInstance()->SetLanguage(ENGLISH);
    std::vector<Definition> icons =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::ICONS);
    DefinitionsManager::SortByProperty(icons, "sku", DefinitionsManager::SortType::ALPHANUMERIC);
    m_iconSkus.clear();
    std::vector<std::string> options;
    for (const Definition& icon : icons) {
        m_iconSkus.push_back(icon->sku());
        // An icon without the "icon3d" field falls back to false and is labelled 2D.
        options.push_back(fmt::format("{} ({})", icon->sku(), icon->GetAsBool("icon3d", false) ? "3D" : "2D"));
    }
    if (m_dropdown) {
        m_dropdown->setOptions(options);
        m_dropdown->SetWithoutNotify(0);
    }
    // Subscribed before the first load and removed in OnDestroy, so disabling the tool leaves the
    // subscription in place.
    if (m_iconLoader) m_iconLoader->OnLoadFinished.Add({this, &LiveEventIconsCaptureTool::OnIconLoaded});
    LoadWhenAssetsReady();
}

void LiveEventIconsCaptureTool::OnDestroy() {
    if (m_iconLoader) m_iconLoader->OnLoadFinished.Remove({this, &LiveEventIconsCaptureTool::OnIconLoaded});
}

// Runs after each finished load, because a newly loaded icon may bring its own animators. The
// change waits FRAMES_BEFORE_ANIMATING frames, five, instead of happening in the callback itself.
void LiveEventIconsCaptureTool::OnIconLoaded() {
    // A model's animations run on unscaled time in the menus; here the time slider should slow them.
    RoutineRunner::DelayedCallByFrames(
        {this,
         [this] {
             // Checked again because the loader may have gone during the frames of waiting.
             if (!m_iconLoader) return;
             for (Animator* animator : m_iconLoader->object().GetComponentsInChildren<Animator>(true))
                 animator->setUnscaledTime(false);
         }},
        FRAMES_BEFORE_ANIMATING);
}

std::string LiveEventIconsCaptureTool::selectedIconSku() const {
    return SelectedOf(m_dropdown, m_iconSkus, [](const std::string& sku) { return sku; });
}

void LiveEventIconsCaptureTool::LoadSelected() {
    const std::string sku = selectedIconSku();
    if (m_iconLoader && !sku.empty()) m_iconLoader->LoadIcon(sku);
}

void LiveEventIconsCaptureTool::ResetCamera() {
    PlaceCamera(mainCamera().get(), CAMERA_POSITION);
}

}  // namespace game
