#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class IDragonData;

/// NEW and AVAILABLE are both on sale; a NEW one has not been looked at. Saved by number.
enum class SkinState { LOCKED, NEW, AVAILABLE, OWNED };

/// The state of every skin, which the rules and the save call a disguise. What a dragon wears is the dragon's business.
class Wardrobe final : public Trackable, public IBroadcastListener {
public:
    using SkinState = game::SkinState;

    Wardrobe();

    /// In the order of the rules.
    static std::vector<Definition> GetSkinsOf(std::string_view dragonSku);
    /// A dragon's own look.
    static bool IsDefaultSkin(const Definition& skin);
    static bool IsSeasonalSkin(const Definition& skin);
    /// One of a special dragon.
    static bool IsSpecialSkin(const Definition& skin);

    SkinState GetSkinState(std::string_view sku) const { return m_disguises.Get(sku, SkinState::LOCKED); }
    void SetSkinState(std::string_view sku, SkinState state);
    /// Those that were bought or won.
    int GetNumAcquiredSkins() const;
    /// The skins, not owned yet, that growing from the one level to the other puts on sale; lowest first.
    std::vector<Definition> GetUnlockedSkins(std::string_view dragonSku, int initialLevel, int finalLevel) const;

    /// Puts on sale the skins whose level the dragon has reached.
    void ProcessUnlockedSkins(const std::shared_ptr<IDragonData>& dragon);
    /// Puts seasonal skins on sale, or takes them off, to suit the season.
    void ProcessSeasonalSkins();

    void InitFromDefinitions();
    void Load(const Json& data);
    Json Save() const;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    OrderedMap<std::string, SkinState> m_disguises;
};

}  // namespace game
