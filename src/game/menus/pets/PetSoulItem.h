#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MenuPetLoader;
class ResourcesFlow;
struct PetSoulData;

/// A pet's souls on its pill: how many it holds, how far to its next level, and the button to take that level.
class PetSoulItem : public Component {
    CLASS(PetSoulItem, Component)

public:
    static constexpr std::string_view PATH = "prefab/PetSoulItem";
    static constexpr float BAR_WIDTH = 240.f;
    static constexpr float BAR_HEIGHT = 60.f;

    const PetSoulData* data() const { return m_data; }

    /// None shows a pet without levels.
    void InitData(PetSoulData* data);
    void OnOpenLevelUpPage();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPetSoulUpdate(const std::string& petSku);

    Ref<SceneObject> cantLevelUpGroup;
    Ref<SceneObject> normalGroup;
    Ref<SceneObject> levelUpGroup;
    Ref<Text> soulText;
    Ref<SceneObject> progressObj;
    Ref<RectTransform> progressBarObj;
    Ref<Text> progressText;
    Ref<SceneObject> iconNoLevelUp;
    std::vector<Ref<SceneObject>> iconLevelUpList;
    Ref<Text> skillDescText;
    Ref<SceneObject> btnLevelUp;

    PetSoulData* m_data = nullptr;
};

/// The next level of a pet's power, side by side with its present one, and its price.
class PopupPetLevelUp : public Component {
    CLASS(PopupPetLevelUp, Component)

public:
    static constexpr std::string_view PATH = "prefab/PF_PopupPetLevelUp";

    const std::string& costType() const { return m_costType; }
    int64_t costValue() const { return m_costValue; }
    /// Whether the price is one that can be charged; any other offers no level-up.
    bool KnowsCost() const;

    void InitData(PetSoulData* petData);
    void OnBtnLevelUpClick();
    void OnBackButton();

private:
    void OnDestroy() override;
    void OnLevelUpPaid(ResourcesFlow& flow);

    Ref<MenuPetLoader> petLoader;
    Ref<Text> petText;
    Ref<Image> oldPetSkillIcon;
    std::vector<Ref<SceneObject>> oldPetSoulIconList;
    Ref<Text> oldPetSoulText;
    Ref<Text> oldPetSkillDescText;
    Ref<SceneObject> oldSkillObj;
    Ref<Image> newPetSkillIcon;
    std::vector<Ref<SceneObject>> newPetSoulIconList;
    Ref<Text> newPetSoulText;
    Ref<Text> newPetSkillDescText;
    Ref<SceneObject> newSkillObj;
    Ref<SceneObject> iconLevelUpObj;
    Ref<SceneObject> btnLevelUp;
    Ref<Text> txtCost;

    PetSoulData* m_petData = nullptr;
    std::string m_costType;
    int64_t m_costValue = 0;
};

/// The level that a pet has just reached.
class PopupPetMaxLevel : public Component {
    CLASS(PopupPetMaxLevel, Component)

public:
    static constexpr std::string_view PATH = "prefab/PF_PopupPetMaxLevel";

    void InitUI(const PetSoulData& petData, Callback<> callBack);
    void OnClosePreAnimation();

private:
    Ref<Text> txtRank;
    std::vector<Ref<SceneObject>> rankList;
    Callback<> m_callBack;
};

/// "Level 2-3", or the top level, as the level-up popups write a pet's level.
std::string PetLevelText(int rank, int sub, bool maxLevel);

}  // namespace game
