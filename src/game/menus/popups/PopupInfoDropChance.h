#pragma once

#include "engine/scene/Component.h"
#include "game/meta/rewards/Rarity.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Localizer;
class MenuEggLoader;

/// The odds of each rarity of pet in an egg, one row per rarity.
class PopupInfoDropChance : public Component {
    CLASS(PopupInfoDropChance, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoDropChance";

    struct RarityInfo {
        RECORD(RarityInfo)
        Rarity rarity = Rarity::COMMON;
        Ref<Localizer> messageText;
        Ref<Text> chanceText;
    };

    const std::vector<RarityInfo>& rarityInfos() const { return m_rarityInfos; }

    /// The row's message takes the rarity's colour as its one parameter; its chance reads as a percentage.
    static void FillRow(const RarityInfo& row, float probability);

protected:
    /// Fills the rows with the default odds.
    virtual void Create();

    std::vector<RarityInfo> m_rarityInfos = {{Rarity::COMMON}, {Rarity::RARE}, {Rarity::EPIC}};

private:
    void OnCreate() override { Create(); }
};

/// The odds of one kind of egg, under its name and with the egg itself on show.
class PopupInfoEggDropChance : public PopupInfoDropChance {
    CLASS(PopupInfoEggDropChance, PopupInfoDropChance)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoEggDropChance";

    void Init(const std::string& eggSku);

protected:
    void Create() override {}

private:
    Ref<Localizer> m_title;
    Ref<MenuEggLoader> m_eggPreview;
};

/// What eggs are, with the default odds of their pets.
class PopupInfoEgg : public Component {
    CLASS(PopupInfoEgg, Component)

public:
    static constexpr std::string_view PATH = "Popups/PF_PopupEggView";

    const std::vector<PopupInfoDropChance::RarityInfo>& rarityInfos() const { return m_rarityInfos; }

private:
    void OnCreate() override;

    std::vector<PopupInfoDropChance::RarityInfo> m_rarityInfos = {{Rarity::COMMON}, {Rarity::RARE}, {Rarity::EPIC}};
};

}  // namespace game
