#pragma once

#include "game/content/DefinitionNode.h"
#include "game/meta/roster/DragonTier.h"
#include "game/profile/Currency.h"

namespace game {

/// ALL only selects lists in queries.
enum class DragonType { CLASSIC, SPECIAL, ALL };

/// In the order of discovery, which callers rely on: a dragon below SHADOW has not been discovered.
enum class DragonLockState { ANY = -1, HIDDEN, TEASE, SHADOW, REVEAL, LOCKED_UNAVAILABLE, LOCKED, AVAILABLE, OWNED };

/// A dragon as a tournament sets it up. The three stats are a special dragon's upgrade levels.
struct DragonLoadout {
    std::string dragon;
    std::string skin;
    int health = 0;
    int speed = 0;
    int energy = 0;
    std::vector<std::string> pets;
};

/// One dragon of the roster: its rules, how far the player has got with it, and what it wears. The profile owns and
/// saves one for each definition; the factories make further ones for previews and tournaments.
///
/// The stats read the rules at each call, so a run reads them once.
class IDragonData : public Trackable, public std::enable_shared_from_this<IDragonData> {
public:
    using Type = DragonType;
    using LockState = DragonLockState;

    static constexpr std::string_view GAME_PREFAB_PATH = "Game/Dragons/";
    static constexpr std::string_view MENU_PREFAB_PATH = "UI/Menu/Dragons/";

    // Each gives none when the rules have no such dragon.
    static Shared<IDragonData> CreateFromDef(const Definition& def);
    static Shared<IDragonData> CreateFromBuild(const DragonLoadout& build);
    static Shared<IDragonData> CreateFromSkin(std::string_view skinSku);

    /// May be none.
    static Definition GetDefaultDisguise(std::string_view dragonSku);
    static Definition GetDefaultFire();
    /// Negative, zero or positive.
    static int CompareByOrder(const IDragonData& a, const IDragonData& b) { return a.GetOrder() - b.GetOrder(); }
    static std::string TierToSku(DragonTier tier);
    /// COUNT for a sku that names no tier.
    static DragonTier SkuToTier(std::string_view tierSku);

    const Definition& def() const { return m_def; }
    const std::string& sku() const { return m_sku; }
    Type type() const { return m_type; }
    const Definition& tierDef() const { return m_tierDef; }
    DragonTier tier() const { return m_tier; }
    /// Its place in the whole roster, where the special dragons follow the classic ones.
    int GetOrder() const;

    // Discovery and ownership
    virtual LockState GetLockState() const = 0;
    LockState lockState() const { return GetLockState(); }
    bool isLocked() const { return lockState() == LockState::LOCKED; }
    bool isOwned() const { return m_owned; }
    bool isTeased() const { return m_teased; }
    bool isRevealed() const { return m_revealed; }
    bool isUnlockAvailable() const { return m_unlockAvailable; }
    const std::vector<std::string>& shadowFromDragons() const { return m_shadowFromDragons; }
    const std::vector<std::string>& revealFromDragons() const { return m_revealFromDragons; }
    /// A dragon or a tier that the biggest owned dragon must reach first; empty for no condition.
    const std::string& unlockFromDragon() const { return m_unlockFromDragon; }
    bool CanBeSelected() const;
    /// The menu calls these once it has shown the animation. Both save.
    void Tease();
    void Reveal();
    /// Does not save.
    void Acquire(bool notify = true);

    // Price
    virtual bool CheckUnlockWithPC() const = 0;
    bool CheckUnlockWithSC() const;
    int64_t GetPrice(Currency currency) const;
    /// In percent; negative for a discount.
    float GetPriceModifier(Currency currency) const;
    bool HasPriceModifier(Currency currency) const;
    int64_t GetPriceModified(Currency currency) const;
    void AddPriceModifer(float value, Currency currency);

    // Equipment. What it wears now may be a preview; only the persistent values are saved.
    /// One sku for each slot, empty for a free one. Equip through the profile.
    std::vector<std::string>& pets() { return m_pets; }
    const std::vector<std::string>& pets() const { return m_pets; }
    const std::string& disguise() const { return m_disguise; }
    void setDisguise(std::string_view sku) { m_disguise = sku; }
    const std::string& persistentDisguise() const { return m_persistentDisguise; }
    void setPersistentDisguise(std::string_view sku) { m_persistentDisguise = sku; }
    const std::string& fire() const { return m_fire; }
    void setFire(std::string_view sku) { m_fire = sku; }
    const std::string& persistentFire() const { return m_persistedFire; }
    void setPersistentFire(std::string_view sku) { m_persistedFire = sku; }

    int gamesPlayed() const { return m_gamesPlayed; }
    void setGamesPlayed(int count) { m_gamesPlayed = count; }

    // Stats that grow with the dragon
    virtual float maxHealth() const = 0;
    virtual float maxForce() const = 0;
    virtual float maxEatSpeedFactor() const = 0;
    virtual float baseEnergy() const = 0;
    virtual float scale() const = 0;
    virtual float minScale() const = 0;
    virtual float maxScale() const = 0;
    float maxSpeed() const { return maxForce() / friction() / mass(); }
    /// Adds to the scale, as a size power-up does.
    void SetOffsetScaleValue(float delta) { m_scaleOffset += delta; }

    // Stats that its rules fix
    float furyMax() const { return FixedStat("furyMax"); }
    float furyBaseDuration() const { return FixedStat("furyBaseDuration"); }
    float furyScoreMultiplier() const { return FixedStat("furyScoreMultiplier", 2.f); }
    float furyBaseLength() const { return FixedStat("furyBaseLength", m_type == Type::CLASSIC ? 2.f : 1.f); }
    float mass() const { return FixedStat("mass"); }
    float friction() const { return FixedStat("friction"); }
    float gravityModifier() const { return FixedStat("gravityModifier"); }
    float airGravityModifier() const { return FixedStat("airGravityModifier"); }
    float waterGravityModifier() const { return FixedStat("waterGravityModifier"); }
    float boostMultiplier() const { return FixedStat("boostMultiplier"); }
    float defaultSize() const { return FixedStat("defaultSize"); }
    float cameraFrameWidthModifier() const { return FixedStat("cameraFrameWidthModifier"); }
    float healthDrain() const { return FixedStat("healthDrain"); }
    float healthDrainAmpPerSecond() const { return FixedStat("healthDrainAmpPerSecond"); }
    float sessionStartHealthDrainTime() const { return FixedStat("sessionStartHealthDrainTime"); }
    float sessionStartHealthDrainModifier() const { return FixedStat("sessionStartHealthDrainModifier"); }
    float healthDrainSpacePlus() const { return FixedStat("healthDrainSpacePlus"); }
    float damageAnimationThreshold() const { return FixedStat("damageAnimationThreshold"); }
    float dotAnimationThreshold() const { return FixedStat("dotAnimationThreshold"); }
    float energyDrain() const { return FixedStat("energyDrain"); }
    float energyRefillRate() const { return FixedStat("energyRefillRate"); }
    float statsBarRatio() const { return FixedStat("statsBarRatio"); }
    float petScale() const { return FixedStat("petScale"); }
    float superSizeUpMultiplier() const { return FixedStat("sizeUpMultiplier", 2.f); }
    float superSpeedUpMultiplier() const { return FixedStat("speedUpMultiplier", 2.f); }
    float superBiteUpMultiplier() const { return FixedStat("biteUpMultiplier", 2.f); }
    bool superInvincible() const { return statsDef()->GetAsBool("invincible", true); }
    bool superInfiniteBoost() const { return statsDef()->GetAsBool("infiniteBoost", true); }
    bool superEatEverything() const { return statsDef()->GetAsBool("eatEverything", true); }
    float superModeDuration() const { return FixedStat("modeDuration", 10.f); }
    /// The asset id of the template that it plays as.
    std::string gamePrefab() const { return statsDef()->Get("gamePrefab"); }
    float energyRequiredToBoost() const { return m_def->GetAsFloat("energyRequiredToBoost", 0.2f); }
    float energyRestartThreshold() const { return m_def->GetAsFloat("energyRestartThreshold", 1.f); }
    std::string tidBoostAction() const { return TextId("tidBoostAction", "TID_INGAME_HUD_BOOST"); }
    std::string tidBoostReminder() const { return TextId("tidBoostReminder", "TID_FEEDBACK_TUTO_HOLD_TO_BOOST"); }
    std::string tidEnergyBar() const { return TextId("tidEnergyBar", "TID_INGAME_HUD_FIRERUSH"); }
    std::string tidFire1Line() const { return TextId("tidFire1Line", "TID_FEEDBACK_FIRE_RUSH_LINE_1"); }

    // A dragon on trial. The limited activities decide when a trial starts and ends.
    bool IsPreUse() const { return m_preUse; }
    void InitDragonPreUse();
    void SetDragonPreUse();
    void DeleteDragonPreUse();
    void SetDragonExpire() { m_owned = false; }

    /// After the rules have changed. What the player has been shown stays shown.
    void RefreshPrice();
    void RefreshShadowRevealUnlock();

    virtual void ResetProgression();
    /// To the state of a dragon that is not in the save.
    virtual void ResetLoadedData();
    /// Refuses another dragon's data.
    void Load(const Json& data);
    Json Save() const;

protected:
    explicit IDragonData(Type type) : m_type(type) {}

    virtual void Init(const Definition& def);
    /// The row that holds the fixed stats.
    virtual const Definition& statsDef() const = 0;
    virtual int petSlots() const = 0;
    virtual void LoadProgression(const Json& data) = 0;
    virtual void SaveProgression(Json& data) const = 0;

    float FixedStat(std::string_view property, float fallback = 1.f) const;
    /// None once the dragon has been revealed.
    std::optional<LockState> GetDiscoveryState() const;
    /// None when the condition names neither a dragon nor a tier.
    std::optional<bool> MeetsUnlockCondition() const;
    void SetTierDef(Definition tierDef);
    void Wear(std::string_view skinSku) { m_disguise = m_persistentDisguise = skinSku; }
    std::string DefaultDisguiseSku() const;

    std::vector<std::string> m_pets;
    float m_scaleOffset = 0.f;
    /// Latches when the lock state first finds the condition met.
    mutable bool m_unlockAvailable = false;

private:
    std::string TextId(std::string_view property, std::string_view fallback) const;
    void WearDefaults();

    Definition m_def;
    std::string m_sku;
    Type m_type;
    Definition m_tierDef;
    DragonTier m_tier = DragonTier::TIER_0;

    int64_t m_priceSC = 0;
    float m_priceSCModifier = 0.f;
    int64_t m_pricePC = 0;
    float m_pricePCModifier = 0.f;

    bool m_owned = false;
    bool m_teased = false;
    bool m_revealed = false;
    bool m_preUse = false;
    std::vector<std::string> m_shadowFromDragons;
    std::vector<std::string> m_revealFromDragons;
    std::string m_unlockFromDragon;

    std::string m_disguise;
    std::string m_persistentDisguise;
    std::string m_fire;
    std::string m_persistedFire;
    int m_gamesPlayed = 0;
};

}  // namespace game
