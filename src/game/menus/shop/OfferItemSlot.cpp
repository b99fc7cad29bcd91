#include "game/menus/shop/OfferItemSlot.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/menus/shop/ShopController.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/roster/IDragonData.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

DESCRIBE(IOfferItemPreview, m_image, m_loader)
DESCRIBE(OfferItemPreviewDragon2d)
DESCRIBE(OfferItemPreviewSkin2d)
DESCRIBE(OfferItemPreviewPet2d)
DESCRIBE(OfferItemPreviewEgg2d)
DESCRIBE(OfferItemPreviewDragon3d, m_dragonLoader)
DESCRIBE(OfferItemPreviewSkin3d, m_dragonLoader)
DESCRIBE(OfferItemPreviewPet3d, m_petLoader)
DESCRIBE(OfferItemPreviewEgg3d, m_eggLoader)
DESCRIBE(OfferItemPreviewHC2d)
DESCRIBE(OfferItemPreviewSC2d)
DESCRIBE(OfferItemSlot, m_slotType, m_previewType, m_previewContainer, m_mainText, m_secondaryText, m_amountText,
         m_descriptionText, OnLanguageChanged)
DESCRIBE(OfferItemSlotHC, m_previousAmountText)
DESCRIBE(OfferItemSlotSC)

namespace {

using SlotType = OfferItemSlotType;

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

bool OneOf(SlotType type, std::initializer_list<SlotType> types) {
    return std::ranges::find(types, type) != types.end();
}

std::string Big(int64_t amount) {
    return UIConstants::FormatCurrency(amount);
}

}  // namespace

// Previews

void IOfferItemPreview::InitFromItem(const Shared<OfferPackItem>& item, SlotType slotType) {
    m_item = item;
    m_slotType = slotType;
    m_def = item && item->reward() ? item->reward()->def() : nullptr;
    InitInternal();
}

int64_t IOfferItemPreview::amount() const {
    return m_item && m_item->reward() ? m_item->reward()->amount() : 0;
}

void IOfferItemPreview::LoadSprite(std::string_view iconId) {
    if (iconId.empty()) return;
    if (m_loader) {
        m_loader->LoadAsync(iconId);
    } else if (m_image) {
        if (const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(iconId)) m_image->setSprite(sprite);
    }
}

void IOfferItemPreview::SetParentAndFit(RectTransform* container) {
    RoutineRunner::DelayedCallByFrames(
        [self = Ref<IOfferItemPreview>(this), box = Ref<RectTransform>(container)] {
            if (!self || !box) return;
            self->transform().SetParent(&box->transform(), Keep::Local);
            const Ptr<RectTransform> own = self->GetComponent<RectTransform>();
            if (!own) return;
            const float epsilon = std::numeric_limits<float>::min();
            const float scale = std::min(box->rect().width / std::max(own->rect().width, epsilon),
                                         box->rect().height / std::max(own->rect().height, epsilon));
            own->transform().setLocalScale({scale, scale, scale});
        },
        1);
}

void IOfferItemPreview::InitTooltip(UITooltip& tooltip) const {
    tooltip.InitWithText(GetLocalizedMainText(SlotType::TOOLTIP).value_or(""),
                         GetLocalizedDescriptionText(SlotType::TOOLTIP).value_or(""));
}

// Dragons

void OfferItemPreviewDragon2d::InitInternal() {
    if (!m_def) return;
    if (const Definition skin = IDragonData::GetDefaultDisguise(m_def->sku())) LoadSprite(skin->Get("icon"));
}

std::optional<std::string> OfferItemPreviewDragon2d::GetLocalizedMainText(SlotType) const {
    return m_def ? m_def->GetLocalized("tidName") : Localized("A Dragon");
}

std::optional<std::string> OfferItemPreviewDragon2d::GetLocalizedSecondaryText(SlotType slotType) const {
    if (slotType == SlotType::POPUP_MINI) return GetLocalizedMainText(slotType);
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewDragon2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    return m_def ? m_def->GetLocalized("tidDesc") : Localized("Big, powerful dragon");
}

// Skins

void OfferItemPreviewSkin2d::InitInternal() {
    if (m_def) LoadSprite(m_def->Get("icon"));
}

std::optional<std::string> OfferItemPreviewSkin2d::GetLocalizedMainText(SlotType slotType) const {
    if (m_def && OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::TOOLTIP, SlotType::PILL_FREE}))
        return m_def->GetLocalized("tidName");
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewSkin2d::GetLocalizedSecondaryText(SlotType) const {
    return Localized("TID_DISGUISE");
}

std::optional<std::string> OfferItemPreviewSkin2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    if (!m_def) return Localized("Cool, powerful skin");
    return DragonPowerUp::GetDescription(m_def->Get("powerup"), false, true);
}

// Pets

void OfferItemPreviewPet2d::InitInternal() {
    if (m_def) LoadSprite(m_def->Get("icon"));
}

std::optional<std::string> OfferItemPreviewPet2d::GetLocalizedMainText(SlotType slotType) const {
    if (m_def && slotType >= SlotType::POPUP_BIG) return m_def->GetLocalized("tidName");
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewPet2d::GetLocalizedSecondaryText(SlotType slotType) const {
    if (!m_def) return std::nullopt;
    const std::string rarity = m_def->Get("rarity");
    const Definition rarityDef =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::RARITIES, rarity);
    const std::string name = rarityDef ? rarityDef->GetLocalized("tidName") : rarity;
    if (OneOf(slotType, {SlotType::PILL_BIG, SlotType::PILL_SMALL})) return name;
    return Localized("TID_PET_WITH_RARITY", {name});
}

std::optional<std::string> OfferItemPreviewPet2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    if (!m_def) return Localized("TID_PET");
    return DragonPowerUp::GetDescription(m_def->Get("powerup"), false, true);
}

// Eggs

void OfferItemPreviewEgg2d::InitInternal() {
    m_def = m_item ? DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, m_item->sku())
                   : nullptr;
    if (m_def && m_image)
        m_image->setSprite(Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + m_def->Get("icon")));
}

// The 3D looks

void OfferItemPreviewDragon3d::OnCreate() {
    if (m_dragonLoader) m_dragonLoader->setDragonSku("");
}

void OfferItemPreviewDragon3d::InitInternal() {
    if (!m_dragonLoader) return;
    const Definition skin = m_def ? IDragonData::GetDefaultDisguise(m_def->sku()) : nullptr;
    m_dragonLoader->LoadDragon(m_def ? m_def->sku() : "", skin ? skin->sku() : "", false, "");
}

void OfferItemPreviewSkin3d::OnCreate() {
    if (m_dragonLoader) m_dragonLoader->setDragonSku("");
}

void OfferItemPreviewSkin3d::InitInternal() {
    if (!m_dragonLoader) return;
    m_dragonLoader->LoadDragon(m_def ? m_def->Get("dragonSku") : "", m_def ? m_def->sku() : "", false, "");
}

void OfferItemPreviewPet3d::InitInternal() {
    if (m_petLoader && m_item) m_petLoader->Load(m_item->sku());
}

void OfferItemPreviewEgg3d::InitInternal() {
    OfferItemPreviewEgg2d::InitInternal();
    if (m_eggLoader) m_eggLoader->Load(m_def ? m_def->sku() : std::string());
}

std::optional<std::string> OfferItemPreviewEgg2d::GetLocalizedMainText(SlotType slotType) const {
    const bool named =
        OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::POPUP_MINI, SlotType::PILL_FREE});
    if (named) return m_def ? m_def->GetLocalized("tidName") : Localized("TID_EGG_PLURAL");
    if (slotType == SlotType::TOOLTIP)
        return fmt::format("{} {}", Big(amount()), GetLocalizedMainText(SlotType::POPUP_BIG).value_or(""));
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewEgg2d::GetLocalizedAmountText(SlotType) const {
    return Localized("TID_OFFER_ITEM_EGGS", {StringUtils::FormatNumber(amount())});
}

std::optional<std::string> OfferItemPreviewEgg2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    return m_def ? m_def->GetLocalized("tidDesc") : Localized("TID_EGG_PLURAL");
}

// Gems and coins

std::string OfferItemPreviewHC2d::FormatAmount(int64_t amount) {
    return Localized("TID_OFFER_ITEM_HC", {Big(amount)});
}

std::optional<std::string> OfferItemPreviewHC2d::GetLocalizedMainText(SlotType slotType) const {
    if (OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::POPUP_MINI, SlotType::PILL_FREE}))
        return Localized("TID_HC_NAME_PLURAL");
    if (slotType == SlotType::TOOLTIP) return fmt::format("{} {}", Big(amount()), Localized("TID_HC_NAME_PLURAL"));
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewHC2d::GetLocalizedAmountText(SlotType) const {
    return FormatAmount(amount());
}

std::optional<std::string> OfferItemPreviewHC2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    return Localized("TID_OFFER_ITEM_HC_DESC");
}

std::optional<std::string> OfferItemPreviewSC2d::GetLocalizedMainText(SlotType slotType) const {
    if (OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::PILL_FREE}))
        return Localized("TID_SC_NAME_PLURAL");
    if (slotType == SlotType::TOOLTIP) return fmt::format("{} {}", Big(amount()), Localized("TID_SC_NAME_PLURAL"));
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewSC2d::GetLocalizedAmountText(SlotType) const {
    return Localized("TID_OFFER_ITEM_SC", {Big(amount())});
}

std::optional<std::string> OfferItemPreviewSC2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    return Localized("TID_OFFER_ITEM_SC_DESC");
}

// Slots

std::string OfferItemSlot::TypeToString(Type type) {
    static constexpr std::array NAMES{"pill_big",   "pill_small", "popup_big", "popup_small",
                                      "popup_mini", "tooltip",    "pill_free"};
    return NAMES.at(static_cast<size_t>(type));
}

IOfferItemPreview::Type OfferItemSlot::GetPreferredPreviewType(std::string_view rewardType) const {
    if (m_previewType == PreviewType::ALWAYS_2D) return IOfferItemPreview::Type::_2D;
    if (m_previewType == PreviewType::DRAGONS_2D && (rewardType == "dragon" || rewardType == "skin"))
        return IOfferItemPreview::Type::_2D;
    if (IsPill(m_slotType)) {
        const Definition settings = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS,
                                                                                        OffersManagerSettings::SKU);
        const int minimum = settings ? settings->GetAsInt("minQualityLevelFor3dPreview", 0) : 0;
        return FeatureSettingsManager::instance()->GetCurrentProfileLevel() >= minimum ? IOfferItemPreview::Type::_3D
                                                                                       : IOfferItemPreview::Type::_2D;
    }
    return IOfferItemPreview::Type::_3D;
}

Ptr<SceneObject> OfferItemSlot::PreviewTemplate(std::string_view itemType, int) const {
    const IOfferItemPreview::Type preferred = GetPreferredPreviewType(itemType);
    if (const Ptr<SceneObject> source = ShopSettings::GetTemplate(itemType, preferred)) return source;
    for (const IOfferItemPreview::Type other : {IOfferItemPreview::Type::_2D, IOfferItemPreview::Type::_3D}) {
        if (other == preferred) continue;
        if (const Ptr<SceneObject> source = ShopSettings::GetTemplate(itemType, other)) return source;
    }
    return nullptr;
}

void OfferItemSlot::InitFromItem(const Shared<OfferPackItem>& item, int order) {
    const bool changed = item != m_item;
    m_order = order;
    m_item = item;
    if (!item) {
        object().SetActive(false);
        if (changed && m_preview) m_preview->object().Destroy();
        if (changed) m_preview = nullptr;
        for (Text* text : {m_mainText.get(), m_secondaryText.get(), m_amountText.get(), m_descriptionText.get()}) {
            if (text) text->object().SetActive(false);
        }
        return;
    }
    object().SetActive(true);
    if (changed && m_preview) {
        m_preview->object().Destroy();
        m_preview = nullptr;
    }
    if (m_previewContainer) {
        if (changed) {
            if (const Ptr<SceneObject> source = PreviewTemplate(item->type(), order)) {
                const Ptr<SceneObject> copy = source->Instantiate(&m_previewContainer->object(), Keep::Local);
                copy->SetActive(true);
                m_preview = copy->GetComponent<IOfferItemPreview>().get();
            }
        }
        if (m_preview) {
            m_preview->InitFromItem(item, m_slotType);
            m_preview->SetParentAndFit(m_previewContainer.get());
        }
    }
    InitTexts();
}

void OfferItemSlot::InitTexts() {
    if (!m_preview) return;
    const auto show = [](Text* text, const std::optional<std::string>& value) {
        if (!text) return;
        text->object().SetActive(value.has_value());
        if (value) text->setText(*value);
    };
    show(m_mainText.get(), m_preview->GetLocalizedMainText(m_slotType));
    show(m_secondaryText.get(), m_preview->GetLocalizedSecondaryText(m_slotType));
    show(m_amountText.get(), m_preview->GetLocalizedAmountText(m_slotType));
    show(m_descriptionText.get(), m_preview->GetLocalizedDescriptionText(m_slotType));
}

Ptr<SceneObject> OfferItemSlotHC::PreviewTemplate(std::string_view, int order) const {
    return ShopSettings::GetHcIconTemplate(order);
}

void OfferItemSlotHC::InitFromItem(const Shared<OfferPackItem>& item, int order) {
    OfferItemSlot::InitFromItem(item, order);
    Refresh();
}

void OfferItemSlotHC::Refresh() {
    if (!m_item) return;
    const int64_t amount = m_item->reward() ? m_item->reward()->amount() : 0;
    const HappyHour& happyHour = HappyHourManager::instance()->happyHour();
    const bool extra = m_applyHappyHour && happyHour.IsActive();
    if (m_previousAmountText) {
        m_previousAmountText->object().SetActive(m_applyHappyHour);
        if (extra) m_previousAmountText->setText(OfferItemPreviewHC2d::FormatAmount(amount));
    }
    if (m_amountText) {
        m_amountText->object().SetActive(true);
        m_amountText->setText(extra ? "<color=#FFD23E>" +
                                          OfferItemPreviewHC2d::FormatAmount(happyHour.ApplyHappyHourExtra(amount)) +
                                          "</color>"
                                    : OfferItemPreviewHC2d::FormatAmount(amount));
    }
}

Ptr<SceneObject> OfferItemSlotSC::PreviewTemplate(std::string_view, int order) const {
    return ShopSettings::GetScIconTemplate(order);
}

}  // namespace game
