#pragma once

// The two offer popups of the gift pack chains: each shows the chain's current pack as it is sold now.

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class MenuPetLoader;

/// The newcomers' popup: the current meet-up gift's gems, coins and prices.
class PopupMeetUpGift : public Component {
    CLASS(PopupMeetUpGift, Component)

private:
    void OnEnable() override;

    Ref<Text> txtTitle;
    Ref<Image> iconGems;
    Ref<Text> txtGems;
    Ref<Image> iconCoins;
    Ref<Text> txtCoins;
    Ref<Text> txtOldPrice;
    Ref<Text> txtNowPrice;
};

/// The fire fish popup: the current pet gift pack's pet, its power, its souls, gems and prices, with the pet turning in
/// 3D while nothing covers the popup.
class PopupPetGift : public Component {
    CLASS(PopupPetGift, Component)

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<SceneObject> giftFishItem;
    Ref<SceneObject> giftOtherItem;
    Ref<SceneObject> leftPetSoulObj;
    Ref<SceneObject> bottomPetSoulObj;
    Ref<Text> txtTitle;
    Ref<Text> txtPetDesc;
    Ref<Text> txtPetTips;
    Ref<Text> txtPetName;
    Ref<Image> petIcon;
    Ref<MenuPetLoader> petLoader;
    Ref<Image> iconPetSkill;
    Ref<Text> txtOldPrice;
    Ref<Text> txtNowPrice;
    Ref<Text> txtPetSoulCount;
    Ref<Text> txtLeftPetSoul;
    Ref<Text> txtGemsCount;
    Ref<Image> iconGems;
    Ref<Text> txtSkillTitle;
    Ref<Text> txtSkillDesc1;
    Ref<Text> txtSkillDesc2;
};

}  // namespace game
