/*
 * Fills the share picture for one dragon: texts, tier icon, skin power and, if asked, a model
 * frozen at a chosen animation frame. `Init` drives it all, and what it shows depends on whether
 * the dragon is special and whether it wears its default skin. The choice of who draws the dragon
 * is kept, because the background culling mask depends on it; so `Init` has to run before the mask
 * is read.
 */
#include "game/platform/share/ShareScreenDragon.h"

#include "engine/animation/Animator.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

// The rate the poses' frame numbers count in.
constexpr float POSE_FRAMES_PER_SECOND = 30.f;

}  // namespace

DESCRIBE(ShareScreenDragon::DragonPoseData, sku, offset, scale, animationFrame)
DESCRIBE(ShareScreenDragon, m_nameText, m_descText, m_skinNameText, m_dragonLoader, m_tierIconContainer, m_powerGroup,
         m_powerIcon, m_dragonPoses, m_renderDragon)

void ShareScreenDragon::Init(std::string_view shareLocationSku, Camera* refCamera,
                             std::shared_ptr<IDragonData> dragonData, bool renderDragon,
                             const Transform* refTransform) {
    SetLocation(shareLocationSku);
    SetRefCamera(refCamera);
    m_dragonData = std::move(dragonData);
    m_renderDragon = renderDragon;
    // Without a dragon the location, camera and drawing choice are already set, but texts, icons
    // and model stay as they were.
    if (!m_dragonData) return;
    const IDragonData& dragon = *m_dragonData;

    const Definition skin =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, dragon.disguise());
    const Definition defaultSkin = IDragonData::GetDefaultDisguise(dragon.sku());
    // A skin without a definition counts as the default one. This also means that `skin` is valid
    // wherever `skinPower` holds below.
    const bool wearsDefault = !skin || (defaultSkin && skin->sku() == defaultSkin->sku());
    const bool special = dragon.type() == DragonType::SPECIAL;

    if (m_nameText) m_nameText->Localize(dragon.def()->Get("tidName"));
    if (m_descText) {
        // The description gives way to the skin's name and power: a special dragon keeps it with
        // any skin, another dragon only with its default skin.
        m_descText->object().SetActive(special || wearsDefault);
        m_descText->Localize(dragon.def()->Get("tidDesc"));
    }
    LoadModel(dragon, refTransform);
    ShowTier(dragon);

    const bool skinPower = !special && !wearsDefault;
    if (m_powerGroup) m_powerGroup->SetActive(skinPower);
    if (skinPower) {
        if (m_powerIcon) {
            const Definition power = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS,
                                                                                         skin->Get("powerup"));
            m_powerIcon->InitFromDefinition(power, skin, false, true, PowerIcon::Mode::SKIN);
        }
        if (m_skinNameText) m_skinNameText->Localize(skin->Get("tidName"));
    }
}

LayerMask ShareScreenDragon::GetBackgroundCullingMask() const {
    // With its own model on screen the background leaves out the layers "Default" and "Player", so
    // that the scene's dragon isn't drawn as well.
    return m_renderDragon ? LayerMask::Named({"Ground"}) : LayerMask::Named({"Ground", "Default", "Player"});
}

ShareScreenDragon::DragonPoseData ShareScreenDragon::PoseFor(std::string_view dragonSku) const {
    // Searched from the back, so that of several entries for one sku the last wins.
    const auto found = std::find_if(m_dragonPoses.rbegin(), m_dragonPoses.rend(),
                                    [dragonSku](const DragonPoseData& pose) { return pose.sku == dragonSku; });
    return found != m_dragonPoses.rend() ? *found : DragonPoseData{};
}

void ShareScreenDragon::LoadModel(const IDragonData& dragon, const Transform* refTransform) {
    if (!m_dragonLoader) return;
    // A model left from an earlier `Init` is unloaded, or it would appear beside the scene's
    // dragon.
    if (!m_renderDragon) return m_dragonLoader->UnloadDragon();
    m_dragonLoader->LoadDragon(dragon.sku(), dragon.disguise(), false, "");
    Transform& loader = m_dragonLoader->transform();
    // Without a reference the loader keeps the rotation it has.
    if (refTransform) loader.setLocalRotation(refTransform->localRotation());
    const DragonPoseData pose = PoseFor(dragon.sku());
    loader.setLocalPosition(pose.offset);
    loader.setLocalScale(Vec3::one * pose.scale);

    const Ptr<MenuDragonPreview> preview = m_dragonLoader->dragonInstance();
    const Ptr<Animator> animator = preview ? preview->animator() : nullptr;
    if (!animator) return;
    const StateInfo state = animator->CurrentState(0);
    // `Play` takes a fraction of the clip, so the frame is divided by the clip's length in frames:
    // a 2 second clip has 60, and frame 15 becomes 0.25. A frame past the end is held at 1, and a
    // clip shorter than one frame starts at 0.
    const int frames = static_cast<int>(state.length * POSE_FRAMES_PER_SECOND);
    const float time = frames > 0 ? std::clamp(static_cast<float>(pose.animationFrame) / frames, 0.f, 1.f) : 0.f;
    animator->Play(state.fullHash, Animator::ANY_LAYER, time);
    // Advancing by no time applies the pose at once, so that the picture doesn't catch the model
    // in its earlier one.
    animator->Advance(0.f);
}

void ShareScreenDragon::ShowTier(const IDragonData& dragon) {
    if (!m_tierIconContainer) return;
    // Loops over a copy, because destroying a child changes the list being walked. Clearing first
    // keeps a repeated `Init` from stacking icons.
    for (SceneObject* child : std::vector(m_tierIconContainer->object().children())) child->DestroyNow();
    if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(dragon.tier()))
        icon->Instantiate(&m_tierIconContainer->object(), Keep::Local);
}

}  // namespace game
