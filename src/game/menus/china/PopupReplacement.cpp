#include "game/menus/china/PopupReplacement.h"

#include "engine/base/DateTime.h"
#include "engine/base/Numbers.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

/// An order's time as the player reads it: the servers give it as a text, or as Unix seconds.
std::string ReadableTime(std::string_view time) {
    const std::optional<int64_t> seconds = Numbers::ParseLong(time);
    if (!seconds || *seconds <= 0) return std::string(time);
    return CNConnectionManager::GetDT(*seconds).ToString("MM-dd HH:mm");
}

}  // namespace

DESCRIBE(PopupReplacement, text_start, text_content)

void PopupReplacement::Receive(const PaidOrder& order) {
    // An order that cannot be given now stays open, and comes again after a later login.
    if (!ChinaGrants::CanGrant(order.productId)) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupReplaceMentOrder::PATH);
    const Ptr<PopupReplacement> replacement = popup->GetComponent<PopupReplacement>();
    replacement->Init(order.productId, order.time, order.id);
    if (!replacement->granted()) return popup->object().Destroy();
    PopupManager::EnqueuePopup(popup);
}

void PopupReplacement::Init(std::string_view productId, std::string_view time, std::string_view orderId) {
    text_start->setText(ReadableTime(time));
    text_content->setText(GetShopItem(productId, orderId));
}

std::string PopupReplacement::GetShopItem(std::string_view item, std::string_view orderId) {
    // A pack of gems paid for in a happy hour was shown with its extra, and gets it here as in the shop; like any pack
    // of gems bought, it raises the hour's bonus, or starts the hour.
    const Definition pack = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, item);
    const bool gems = pack && pack->Get("type") == "hc";
    const ShopGrants::Granted granted =
        ChinaGrants::ClaimAndGrant(item, std::string(orderId), EEconomyGroup::UNKNOWN, gems);
    m_granted = granted.granted;
    if (!m_granted) return info;
    if (gems) Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(false, std::string(item));
    info = granted.info;
    if (const std::string dragon = ChinaGrants::DragonOf(item); !dragon.empty()) ChinaGrants::ShowNewDragon(dragon);
    return info;
}

}  // namespace game
