#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupController;

/// One line of the reward popup: an icon, a name and an amount, taken from the reward's kind.
class CNRewardPopupItem : public Component {
    CLASS(CNRewardPopupItem, Component)

public:
    /// `type` is "coin", "gem", "goldfragment", "hallExp", an egg sku, or a pet or dragon sku. A kind it does not know
    /// leaves the line as its template shows it.
    void Config(const std::string& type, int num);

private:
    Ref<Image> icon_other;
    Ref<Text> t_number;
    Ref<Text> t_name;
};

/// Lists what a China feature has just given; the feature gives it first, then adds one line for each reward.
class CNRewardPopup : public Component {
    CLASS(CNRewardPopup, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupReward";
    using Entry = std::pair<std::string, int>;

    /// Loaded and not yet open.
    static Ptr<PopupController> Load();
    /// Loads the popup, adds the lines in this order and opens it; a title id given stands over them in place of the
    /// popup's own, as a purchase's does.
    static Ptr<PopupController> Show(const std::vector<Entry>& rewards, std::string_view titleTid = {});

    /// Adds a line; nothing for an empty type. Lines added to an open popup appear at once.
    void Config(const std::string& type, int num);

private:
    Ref<SceneObject> parent;
    Ref<SceneObject> item;
};

/// A reward that the player had already, turned into another: what was due, an arrow, and what is given instead.
class PopupConversionReward : public Component {
    CLASS(PopupConversionReward, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/RechargePackage/PF_PopupConversionReward";
    static constexpr std::string_view ARROW = "CN/UI/RechargePackage/arrow";

    /// The types are those of `CNRewardPopupItem::Config`; an empty one leaves its side out.
    void Config(const std::string& orignalType, int orignalNum, const std::string& targetType, int targetNum);

private:
    void AddItem(const std::string& type, int num);

    Ref<SceneObject> parent;
    Ref<SceneObject> item;
};

}  // namespace game
