#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Information popups that only tell: their templates hold all they say.

/// What pets are; opened on the first visit of the pets screen.
class PopupInfoPets : public Component {
    CLASS(PopupInfoPets, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoPets";
};

/// What the fire shop sells; opened on the first visit of the fire shop.
class PopupInfoFireShop : public Component {
    CLASS(PopupInfoFireShop, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoFireShop";
};

/// How to fly.
class PopupInfoControls : public Component {
    CLASS(PopupInfoControls, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoControls";
};

/// What a fire rush is.
class PopupInfoFireRush : public Component {
    CLASS(PopupInfoFireRush, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoFireRush";
};

/// What skins are.
class PopupInfoSkins : public Component {
    CLASS(PopupInfoSkins, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoSkins";
};

/// What to do of a purchase that did not go through.
class PopupInfoIAP : public Component {
    CLASS(PopupInfoIAP, Component)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupIAPTips";
};

/// The list of what was just given, shown by many of this edition's features.
class PopupInfoReward : public Component {
    CLASS(PopupInfoReward, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupReward";
};

/// A purchase refused for the rest of the day.
class PopupInfoTryTomorrow : public Component {
    CLASS(PopupInfoTryTomorrow, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupTryTomorrow";
};

/// A mission skip refused for the rest of the day.
class PopupInfoTrySkipTomorrow : public Component {
    CLASS(PopupInfoTrySkipTomorrow, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupTrySkipTomorrow";
};

/// What a chest of an event holds.
class PopupExtraRewardList : public Component {
    CLASS(PopupExtraRewardList, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CNEvent/PF_PopupExtraRewardList";
};

/// What a dragon's bonus gives; its template sets the picture and the words.
class PopupInfoDragonBonus : public Component {
    CLASS(PopupInfoDragonBonus, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoDragonBonus";

private:
    Ref<Image> m_icon;
    Ref<Text> m_text;
};

}  // namespace game
