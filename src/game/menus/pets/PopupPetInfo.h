#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"

namespace engine {
class Button;
class Sprite;
class Image;
class Text;
}  // namespace engine

namespace game {

/// A pet that the player does not own yet: what it is, what it does, and how to get it.
class PopupPetInfo : public Component {
    CLASS(PopupPetInfo, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupPetInfo";
    static constexpr std::string_view CLAIMABLE_PET = "pet_32";

    /// How a pet is told by its rarity and sku; empty texts leave the labels as they are.
    struct Tips {
        std::string_view typeText;
        std::string_view tipsText;
        bool centred = true;
        bool buyEgg = false;
        bool claim = false;
    };
    static std::optional<Tips> TipsFor(std::string_view rarity, std::string_view sku);

    const Definition& pet() const { return m_petDef; }

    void InitPet(const Definition& petDef, bool needShowClaim);
    void OnBtnClaimClick();
    void ClosePetInfoSelf();

private:
    void OnCreate() override;

    Ref<Text> petName;
    Ref<Image> petIcon;
    Ref<Image> typeIcon;
    Ref<Text> typeText;
    Ref<Image> categoryIcon;
    Ref<Text> categoryText;
    std::vector<std::shared_ptr<Sprite>> _iconTypeList;
    Ref<Image> skillIcon;
    Ref<Text> skillName;
    Ref<Text> skillDesc;
    Ref<Text> tipsText;
    Ref<SceneObject> buyEgg;
    Ref<Button> btnClaim;
    Ref<Text> claimText;

    Definition m_petDef;
};

}  // namespace game
