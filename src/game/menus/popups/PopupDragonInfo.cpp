/*
 * Fills the popups that describe a dragon and the prey of its tier. Init stores the dragon or tier
 * and calls Refresh, where each derived popup first runs its base's version and then adds its own
 * texts, icons and upgrade badges. The base loads a layout for the tier and starts its asset
 * loaders one after another, each completed load starting the wait for the next. Loaders stay
 * disabled until the opening animation has ended. The special dragon's popup also lines its
 * upgrade badges up with the level bar, so the bar has to be built before the badges are placed.
 */
#include "game/menus/popups/PopupDragonInfo.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesLoader.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/text/StringUtils.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/menus/info/SpecialDragonBar.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupTierPreyInfo, m_tierIconContainer, m_layoutContainer, m_layoutTemplates, m_timeBetweenLoaders,
         m_framesBetweenLoaders)
DESCRIBE(PopupDragonInfo, m_dragonNameText, m_dragonDescText, m_dragonIcon, m_healthText, m_energyText, m_speedText,
         m_tierInfoText)
DESCRIBE(PopupClassicDragonInfo, m_dragonLevelText)
DESCRIBE(PopupSpecialDragonInfoUpgrade, m_levelText, m_descriptionText, m_powerName, m_powerIcon, m_petSlotsText,
         m_fireRushMultiplierText)
DESCRIBE(PopupSpecialDragonInfo, m_dragonIconLevelText, m_specialDragonLevelBar, m_powerUpgrades, m_tierUpgrades,
         m_tierIcon)
DESCRIBE(PopupDragonInfoEntitesLayout, ProcessDestructibleTemplate)
DESCRIBE(PopupDragonInfoInitializer, m_targetDragon, m_dragonSku, InitPopup)

namespace {

// A maxSpeed of 15.5 is shown as 155.
constexpr float SPEED_FACTOR = 10.f;  // the speed as the player reads it
// Stands in when a tier or dragon definition has no furyScoreMultiplier, which then reads as x2.
constexpr float DEFAULT_FURY_MULTIPLIER = 2.f;

// Keeps what follows the last slash, so "a/b/Name" gives "Name". A path without a slash comes back
// whole.
std::string FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// PopupTierPreyInfo

void PopupTierPreyInfo::OnCreate() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) {
        popup->OnOpenPostAnimation.Add({this, &PopupTierPreyInfo::OnOpenPostAnimation});
        popup->OnClosePreAnimation.Add({this, &PopupTierPreyInfo::OnClosePreAnimation});
    }
}

// The loaders hold a handler bound to this popup, so it is taken off before the popup goes. The
// layout instance is destroyed along with it.
void PopupTierPreyInfo::OnDestroy() {
    for (const Ref<GVAddressablesLoader>& loader : m_loaders) {
        if (loader) loader->OnLoadingComplete.Remove({this, &PopupTierPreyInfo::OnLoaderCompleted});
    }
    if (m_layoutInstance) m_layoutInstance->Destroy();
}

void PopupTierPreyInfo::Init(DragonTier tier) {
    m_targetTier = tier;
    m_targetTierDef = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGON_TIERS,
                                                                          IDragonData::TierToSku(tier));
    Refresh();
}

void PopupTierPreyInfo::Refresh() {
    // Reopening for the same tier keeps the layout and the models already loaded. Derived popups
    // still refresh their own texts, as this return ends only the base's part.
    if (m_targetTier == m_loadedTier) return;
    if (m_tierIconContainer) {
        // Walks a copy of the child list, because DestroyNow takes children out of the original
        // during the loop.
        for (SceneObject* child : std::vector(m_tierIconContainer->object().children())) child->DestroyNow();
        if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(m_targetTier))
            icon->Instantiate(&m_tierIconContainer->object(), Keep::Local);
    }
    LoadLayout(m_targetTier);
    m_loadedTier = m_targetTier;
}

void PopupTierPreyInfo::LoadLayout(DragonTier tier) {
    if (!m_layoutContainer) return;
    // The old layout and its loader references go first, so a tier without a usable template
    // leaves the container empty and not with another tier's prey.
    if (m_layoutInstance) m_layoutInstance->DestroyNow();
    m_layoutInstance = nullptr;
    m_loaders.clear();
    const auto index = static_cast<size_t>(tier);
    if (index >= m_layoutTemplates.size() || m_layoutTemplates[index].empty()) return;
    const Ptr<SceneObject> source = Resources::LoadTemplate(m_layoutTemplates[index]);
    if (!source) return;
    m_layoutInstance = source->Instantiate(&m_layoutContainer->object(), Keep::Local).get();
    // The new instance and all its children take the container's layer, so that they are drawn
    // with it.
    Util::SetLayerRecursively(m_layoutInstance.get(), m_layoutContainer->object().layer());
    for (GVAddressablesLoader* loader : m_layoutInstance->GetComponentsInChildren<GVAddressablesLoader>(true))
        m_loaders.emplace_back(loader);
    // The earlier wait is stopped and the index set back before the new chain starts. Otherwise a
    // wait begun for the old layout could run on and start a loader of the new one.
    m_loaderDelayCoroutine.Stop();
    m_loaderIdx = 0;
    m_loaderDelayCoroutine = StartRoutine(StartLoader(0));
    // During the opening animation this disables the loaders and OnOpenPostAnimation enables them
    // later. If the tier changes once the popup is open, they are enabled straight away.
    for (const Ref<GVAddressablesLoader>& loader : m_loaders) loader->setEnabled(m_openAnimFinished);
}

// One link of the loading chain: wait, start one loader, and let OnLoaderCompleted start the next
// link. An index past the end finishes the chain, and so does a loader that no longer exists.
Routine PopupTierPreyInfo::StartLoader(int index) {
    if (index < 0 || index >= static_cast<int>(m_loaders.size()) || !m_loaders[index]) co_return;
    co_await RealSeconds(m_timeBetweenLoaders);
    for (int i = 0; i < m_framesBetweenLoaders; ++i) co_await EndOfFrame();
    // Looked up again after the waits, since the loader may have been destroyed in the meantime.
    const Ref<GVAddressablesLoader> loader = m_loaders[index];
    if (!loader) co_return;
    // The handler is added before loading starts, so that a load that completes at once is still
    // noticed.
    loader->OnLoadingComplete.Add({this, &PopupTierPreyInfo::OnLoaderCompleted});
    loader->LoadAsync();
}

void PopupTierPreyInfo::OnLoaderCompleted(GVAddressablesLoader& loader) {
    if (const Ptr<SceneObject> model = loader.loadedInstance()) {
        // Shown, not simulated: the creature's behaviours go, its parts face the popup's camera and it animates on.
        for (Component* component : std::vector(model->components())) {
            // Only the model's root is stripped this way, keeping its transform, renderers and
            // animators. The children keep their components and are adjusted by the loops below.
            if (!dynamic_cast<Transform*>(component) && !dynamic_cast<Renderer*>(component) &&
                !dynamic_cast<Animator*>(component))
                component->DestroyNow();
        }
        const Ptr<Canvas> canvas = PopupManager::canvas();
        for (LookAtMainCamera* look : model->GetComponentsInChildren<LookAtMainCamera>(true))
            look->setOverrideCamera(canvas ? canvas->worldCamera().get() : nullptr);
        for (Collider* collider : model->GetComponentsInChildren<Collider>(true)) collider->setEnabled(false);
        // Unscaled time keeps the models moving even while the game's time scale is at zero.
        for (Animator* animator : model->GetComponentsInChildren<Animator>(true)) animator->setUnscaledTime(true);
    }
    // Runs even if the load gave no instance, so one failed model doesn't hold up those after it.
    // With three loaders the index goes 0, 1, 2, and at 3 StartLoader returns at once.
    loader.OnLoadingComplete.Remove({this, &PopupTierPreyInfo::OnLoaderCompleted});
    ++m_loaderIdx;
    m_loaderDelayCoroutine = StartRoutine(StartLoader(m_loaderIdx));
}

void PopupTierPreyInfo::OnOpenPostAnimation() {
    // Remembered as well as applied, because LoadLayout reads it for layouts that are loaded
    // later.
    m_openAnimFinished = true;
    for (const Ref<GVAddressablesLoader>& loader : m_loaders) {
        if (loader) loader->setEnabled(true);
    }
}

// PopupDragonInfo

Ptr<PopupDragonInfo> PopupDragonInfo::OpenPopupForDragon(const std::shared_ptr<IDragonData>& dragon,
                                                         std::string_view trackingLocation) {
    if (!dragon) return nullptr;
    // The dragon's type alone picks the popup: special dragons get the one with upgrades, all
    // others the classic one.
    const std::string_view path = dragon->type() == DragonType::SPECIAL ? SPECIAL_PATH : CLASSIC_PATH;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
    const Ptr<PopupDragonInfo> info = popup->GetComponent<PopupDragonInfo>();
    // The contents are filled in before Open, so the popup never animates in with another dragon's
    // data.
    if (info) info->Init(dragon);
    popup->Open();
    // An empty location means that the opening isn't tracked.
    if (!trackingLocation.empty()) GVTrackingManager::Instance()->Notify_InfoPopup(FileName(path), trackingLocation);
    return info;
}

void PopupDragonInfo::Init(const std::shared_ptr<IDragonData>& dragon) {
    // The dragon is stored before the base's Init, because that call ends in Refresh, which reads
    // it. A null dragon leaves the contents as they were.
    m_dragonData = dragon;
    if (m_dragonData) PopupTierPreyInfo::Init(m_dragonData->tier());
}

void PopupDragonInfo::Refresh() {
    PopupTierPreyInfo::Refresh();
    if (!m_dragonData) return;
    const Definition& def = m_dragonData->def();
    if (m_dragonNameText) m_dragonNameText->Localize(def->Get("tidName"));
    if (m_dragonDescText) m_dragonDescText->Localize(def->Get("tidDesc"));
    if (m_dragonIcon) {
        // The icon is that of the dragon's default skin, not of one that the player may have put
        // on. If the skin or its sprite is missing, the image keeps its present sprite.
        if (const Definition skin = IDragonData::GetDefaultDisguise(m_dragonData->sku())) {
            if (const auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
                m_dragonIcon->setSprite(sprite);
        }
    }
    if (m_healthText) m_healthText->setText(StringUtils::FormatNumber(m_dragonData->maxHealth(), 0));
    if (m_energyText) m_energyText->setText(StringUtils::FormatNumber(m_dragonData->baseEnergy(), 0));
    if (m_speedText) m_speedText->setText(StringUtils::FormatNumber(m_dragonData->maxSpeed() * SPEED_FACTOR, 0));
    if (const Ptr<Text> tierText = m_tierInfoText ? m_tierInfoText->text() : nullptr) {
        const float fury = def->GetAsFloat("furyScoreMultiplier", DEFAULT_FURY_MULTIPLIER);
        // The tier's name and the word for pets are texts of their own.
        ComposedText::Show(*tierText, [dragon = m_dragonData, fury] {
            const int slots = static_cast<int>(dragon->pets().size());
            const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
            return texts->Localize(
                "TID_DRAGON_INFO_TIER_DESCRIPTION",
                {UIConstants::GetTierTag(dragon->tierDef()), texts->Get(slots < 2 ? "TID_PET" : "TID_PET_PLURAL"),
                 StringUtils::FormatNumber(slots), "x" + StringUtils::FormatNumber(fury, 0)});
        });
    }
}

// PopupClassicDragonInfo

void PopupClassicDragonInfo::Refresh() {
    PopupDragonInfo::Refresh();
    if (m_dragonLevelText && dragonData()) MenuDragonInfo::FormatLevel(dragonData().get(), m_dragonLevelText.get());
}

// PopupDragonInfoInitializer

void PopupDragonInfoInitializer::InitPopup(PopupController* popup) {
    if (!popup) return;
    // Stays null if the sku is unknown, there is no menu, or the setting matches no case. Init
    // then changes nothing in the popup.
    std::shared_ptr<IDragonData> dragon;
    switch (m_targetDragon) {
        case Dragon::CUSTOM: dragon = DragonManager::GetDragonData(m_dragonSku); break;
        case Dragon::SELECTED:
            if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
                dragon = menu->selectedDragonData();
            break;
        case Dragon::CURRENT: dragon = DragonManager::CurrentDragon(); break;
    }
    if (const Ptr<PopupDragonInfo> info = popup->GetComponent<PopupDragonInfo>()) info->Init(dragon);
}

// PopupDragonInfoEntitesLayout

void PopupDragonInfoEntitesLayout::ProcessDestructibleTemplate() {
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>(true)) {
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials()) {
            // The materials are shared, so switching the keyword off affects every renderer that
            // uses the same material, not only those in this layout.
            if (material && material->IsKeywordEnabled(FOG_PARAMETER)) material->DisableKeyword(FOG_PARAMETER);
        }
    }
}

// PopupSpecialDragonInfoUpgrade

void PopupSpecialDragonInfoUpgrade::InitPowerUpgrade(const Definition& powerDef) {
    if (!powerDef) return;
    // Kept for PopupSpecialDragonInfo, which later places the badge along the level bar by this
    // level.
    m_unlockLevel = powerDef->GetAsInt("upgradeLevelToUnlock", 0);
    // Localizes the field's own text id again with the level as its parameter, so the wording
    // stays with the layout.
    if (m_levelText) m_levelText->Localize(m_levelText->tid(), {StringUtils::FormatNumber(m_unlockLevel)});
    if (m_powerName) m_powerName->Localize(powerDef->Get("tidName"));
    if (m_descriptionText) m_descriptionText->Localize(powerDef->Get("tidDesc"));
    if (m_powerIcon)
        m_powerIcon->setSprite(Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + powerDef->Get("icon")));
}

// Fills a badge for a tier from its unlock level, pet slots and fury multiplier. A definition with
// 2 slots and a multiplier of 3 gives "x2" and "x3", used both in the description and in the
// separate fields.
void PopupSpecialDragonInfoUpgrade::InitTierUpgrade(const Definition& specialTierDef) {
    if (!specialTierDef) return;
    m_unlockLevel = specialTierDef->GetAsInt("upgradeLevelToUnlock", 0);
    if (m_levelText) m_levelText->Localize(m_levelText->tid(), {StringUtils::FormatNumber(m_unlockLevel)});
    const std::string pets = "x" + StringUtils::FormatNumber(specialTierDef->GetAsInt("petsSlotsAvailable", 0));
    const std::string fury =
        "x" + StringUtils::FormatNumber(specialTierDef->GetAsFloat("furyScoreMultiplier", DEFAULT_FURY_MULTIPLIER), 0);
    if (m_descriptionText) m_descriptionText->Localize(m_descriptionText->tid(), {pets, fury});
    if (m_petSlotsText) m_petSlotsText->setText(pets);
    if (m_fireRushMultiplierText) m_fireRushMultiplierText->setText(fury);
    // This edition shows the tier's own medal beside the pet count: a copy of the pet count's holder, with the
    // holder's image and without its text. A second refresh reuses the medal that the first made.
    if (!m_petSlotsText) return;
    // Moves the pet count aside to make room for the medal. Only x and z are set, so the height
    // chosen in the layout is kept.
    SceneObject& petHolder = Holder(m_petSlotsText->object());
    petHolder.transform().setLocalPosition({50.f, petHolder.transform().localPosition().y, 0.f});
    if (SceneObject* parent = petHolder.parent().get()) {
        if (!m_tierMedal) {
            m_tierMedal = petHolder.Instantiate(parent, Keep::Local).get();
            // The first child of the copied holder is taken to be the text, so it is hidden to
            // leave just the image.
            if (!m_tierMedal->children().empty()) m_tierMedal->children().front()->SetActive(false);
        }
        if (const Ptr<Image> image = m_tierMedal->GetComponent<Image>())
            image->setSprite(KPXTool::tierIcon(specialTierDef->Get("tier")));
        m_tierMedal->transform().setLocalPosition({-60.f, petHolder.transform().localPosition().y, 0.f});
    }
    if (m_fireRushMultiplierText) {
        Transform& fire = Holder(m_fireRushMultiplierText->object()).transform();
        fire.setLocalPosition({60.f, fire.localPosition().y, 0.f});
    }
}

// Gives the object to move for a text: its parent, so that image and text go together. If the
// parent is the badge itself, or there is none, the text is returned, since moving the badge's
// root would shift everything in it.
SceneObject& PopupSpecialDragonInfoUpgrade::Holder(SceneObject& text) const {
    SceneObject* parent = text.parent().get();
    return parent && parent != &object() ? *parent : text;
}

// PopupSpecialDragonInfo

void PopupSpecialDragonInfo::OnCreate() {
    // The panel is fitted to the screen's safe zone once, when the popup is created.
    if (SceneObject* panel = object().Find("Panel").get())
        if (const Ptr<RectTransform> rect = panel->GetComponent<RectTransform>())
            KPXTool::matchNotchSafeZone(rect.get());
    std::vector<std::string>& layouts = layoutTemplates();
    // The template paths must be in place before LoadLayout reads them, indexed by tier. The list
    // needs at least seven entries, as indices up to 6 are used without a check.
    for (int tier = 1; tier <= 4; ++tier) layouts[tier] = fmt::format("prefab/PF_DragonInfoLayout_{}", tier);
    // Tier 5 shows the same layout as index 6.
    layouts[5] = layouts[6];
    if (!m_tierIcon) m_tierIcon = SceneObjectExt::FindComponentRecursive<Image>(&object(), "DragonTierIcon").get();
    PopupDragonInfo::OnCreate();
}

void PopupSpecialDragonInfo::Refresh() {
    PopupDragonInfo::Refresh();
    // Null for a dragon that isn't special, in which case only the common fields above are filled.
    const auto special = DragonDataSpecial::From(dragonData());
    if (!special) return;
    if (m_dragonIconLevelText) m_dragonIconLevelText->setText(StringUtils::FormatNumber(special->Level()));
    // Built before the badges are placed below, because they take their position from the bar's
    // elements.
    if (m_specialDragonLevelBar) m_specialDragonLevelBar->BuildFromDragonData(*special);

    const std::vector<Definition>& powers = special->specialPowerDefsByOrder();
    // Badges beyond the dragon's number of powers are hidden, and powers beyond the number of
    // badges aren't shown.
    for (size_t i = 0; i < m_powerUpgrades.size(); ++i) {
        if (!m_powerUpgrades[i]) continue;
        const bool shown = i < powers.size();
        m_powerUpgrades[i]->object().SetActive(shown);
        if (shown) m_powerUpgrades[i]->InitPowerUpgrade(powers[i]);
    }
    // The tier it starts in is no upgrade.
    const std::vector<Definition>& tiers = special->specialTierDefsByOrder();
    // Badge i shows tier i + 1. With three tiers, badges 0 and 1 show tiers 1 and 2, and any
    // further badge is hidden.
    for (size_t i = 0; i < m_tierUpgrades.size(); ++i) {
        if (!m_tierUpgrades[i]) continue;
        const bool shown = i + 1 < tiers.size();
        m_tierUpgrades[i]->object().SetActive(shown);
        if (shown) m_tierUpgrades[i]->InitTierUpgrade(tiers[i + 1]);
    }
    if (!m_specialDragonLevelBar) return;
    for (const auto* list : {&m_powerUpgrades, &m_tierUpgrades}) {
        for (const Ref<PopupSpecialDragonInfoUpgrade>& badge : *list) {
            if (!badge) continue;
            // The bar's elements count from 0 and unlock levels from 1, so a badge unlocked at
            // level 5 stands at element 4.
            const Ptr<SpecialDragonBarElement> element =
                m_specialDragonLevelBar->GetElementAtLevel(badge->unlockLevel() - 1);
            // The first badge without an element ends its own list only, and the other list is
            // still placed.
            if (!element) break;
            Vec3 place = badge->transform().position();
            // Only x follows the bar, so each badge keeps the height and depth of its own row.
            place.x = element->transform().position().x;
            badge->transform().setPosition(place);
        }
    }
}

}  // namespace game
