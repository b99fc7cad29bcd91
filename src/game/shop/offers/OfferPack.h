#pragma once

#include "engine/base/DateTime.h"
#include "game/core/values/Version.h"
#include "game/shop/OfferPackType.h"
#include "game/shop/offers/OfferAudience.h"
#include "game/shop/offers/OfferPackItem.h"

namespace game {

class PopupController;

/// Saved by number.
enum class OfferPackState { PENDING_ACTIVATION, ACTIVE, EXPIRED };

/// Where a featured offer may pop up.
enum class OfferWhereToShow { SHOP_ONLY, DRAGON_SELECTION, DRAGON_SELECTION_AFTER_RUN, PLAY_SCREEN };

/// A bundle of up to three items, with the rules for who sees it and for how long. `OffersManager` owns the packs and
/// replaces them all whenever it rebuilds. Times are server time.
class OfferPack : public Trackable, public std::enable_shared_from_this<OfferPack> {
public:
    using Type = OfferPackType;
    using State = OfferPackState;
    using WhereToShow = OfferWhereToShow;
    using Items = std::vector<Shared<OfferPackItem>>;

    static constexpr int MAX_ITEMS = 3;

    /// Of the class that its "type" calls for.
    static Shared<OfferPack> CreateFromDefinition(const Definition& def);
    /// Fills in the keys that the rules leave out, so that the server can customise any of them.
    static void ValidateDefinition(const Definition& def);
    /// What is unknown is PROGRESSION, or REAL.
    static Type StringToType(std::string_view text);
    static std::string TypeToString(Type type);
    static Currency StringToCurrency(std::string_view text);
    static std::string CurrencyToString(Currency currency);

    const Definition& def() const { return m_def; }
    Type type() const { return m_type; }
    /// What it is paid with.
    Currency currency() const { return m_currency; }
    const Items& items() const { return m_items; }
    int GetDragonsSkinsCount() const;
    /// Only one pack of a group is ever active.
    const std::string& groupId() const { return m_groupId; }
    const std::string& shopCategory() const { return m_shopCategory; }
    int order() const { return m_order; }
    bool featured() const { return m_featured; }
    /// The clusters of players that it is for; empty for all.
    const std::vector<std::string>& clusters() const { return m_clusters; }
    int purchaseCount() const { return m_purchaseCount; }

    bool isTimed() const { return m_endDate > m_startDate || m_duration > 0.f; }
    DateTime activationTimestamp() const { return m_activationTimestamp; }
    DateTime endTimestamp() const { return m_endTimestamp; }
    /// Vast unless it is timed and active.
    TimeSpan remainingTime() const;
    /// The number of runs played at which it ends; 0 for never.
    int endRun() const { return m_endRun; }

    State state() const { return m_state; }
    bool isActive() const { return m_state == State::ACTIVE; }
    /// Says whether the state has changed.
    bool UpdateState();
    bool CanBeActivated() const;
    virtual void ChangeState(State newState);
    /// Takes effect at the next `UpdateState`.
    void ForceStateChange(State newState) { m_forcedStateChange = newState; }

    /// What loads the popup that sells a pack, unopened; the menu gives it.
    using PopupLoader = Ptr<PopupController> (*)(const Shared<OfferPack>& pack);
    static void SetPopupLoader(PopupLoader loader) { s_popupLoader = loader; }

    /// Queues its popup, if this is the place and the time for it. Otherwise none.
    Ptr<PopupController> EnqueuePopupIfPossible(WhereToShow area);
    bool CanShowPopup(WhereToShow area) const;
    void NotifyPopupDisplayed();

    /// Once it is paid for: puts its rewards on the stack and saves. Past the purchase limit it does nothing, unless it
    /// was paid for in money, which it then gives all the same.
    virtual void Apply(bool paid = false);
    /// Past its purchase limit, and so not on sale.
    bool isSoldOut() const { return m_purchaseLimit >= 1 && m_purchaseCount >= m_purchaseLimit; }

    void LoadFromProfile();
    void SaveToProfile() const;

protected:
    virtual void InitFromDefinition(const Definition& def);
    /// The step of `UpdateState` when no change is forced.
    virtual void FollowRules();
    virtual bool CheckActivation() const;
    bool CheckSegmentation() const { return m_audience.IsInSegment(); }
    bool CheckExpiration(bool checkTime) const;
    bool CheckExpirationByTime() const;

    virtual bool ShouldBePersisted() const;
    virtual void Load(const Json& data);
    Json Save() const;

    Items m_items;
    OfferAudience m_audience;

private:
    static inline constinit PopupLoader s_popupLoader = nullptr;

    void ReadItems();

    Definition m_def;
    Type m_type = Type::PROGRESSION;
    Currency m_currency{};
    std::string m_groupId;
    std::string m_shopCategory;
    int m_order = 0;
    std::vector<std::string> m_clusters;
    Version m_minAppVersion;
    int m_purchaseLimit = 1;  // below 1 for no limit

    bool m_featured = false;
    WhereToShow m_whereToShow = WhereToShow::SHOP_ONLY;
    int m_frequency = 1;  // minutes between popups
    int m_maxViews = 0;   // 0 for no limit

    DateTime m_startDate;
    DateTime m_endDate;      // `min` for none
    float m_duration = 0.f;  // minutes
    int m_endRun = 0;

    State m_state = State::PENDING_ACTIVATION;
    std::optional<State> m_forcedStateChange;
    int m_purchaseCount = 0;
    int m_viewsCount = 0;
    DateTime m_lastViewTimestamp;
    DateTime m_activationTimestamp;
    DateTime m_endTimestamp = DateTime::max;
};

}  // namespace game
