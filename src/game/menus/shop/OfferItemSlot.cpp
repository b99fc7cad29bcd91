/*
 * Fills the slots of the shop's pills and popups with a picture or model of an offered item and
 * its texts. A slot takes an item, copies the template for the item's kind into its container,
 * hands the item to the preview found on the copy, then asks that preview for texts, power icon
 * and tier icon. The 3D previews inherit their texts from the 2D ones and add a model loader,
 * whose callbacks start the particles. Gem and coin slots pick their template by the pack's order
 * instead, and two small components place dragons and switch a pill between two slots.
 */
#include "game/menus/shop/OfferItemSlot.h"

#include "engine/base/Strings.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/features/KPXModify.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/eggs/EggView.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/Reward.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/popups/DisableOnPopup.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/widgets/DragControl.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

// Listed here are the scene references and tuning values this code reads but mostly does not set
// itself. Running state such as m_item, m_preview or m_listening is left out.
DESCRIBE(IOfferItemPreview, m_image, m_loader)
DESCRIBE(OfferItemPreviewDragon2d)
DESCRIBE(OfferItemPreviewSkin2d)
DESCRIBE(OfferItemPreviewPet2d)
DESCRIBE(OfferItemPreviewEgg2d)
DESCRIBE(OfferItemPreviewDragon3d, m_dragonLoader, m_dragControl)
DESCRIBE(OfferItemPreviewSkin3d, m_dragonLoader, m_dragControl)
DESCRIBE(OfferItemPreviewPet3d, m_petLoader, m_dragControl)
DESCRIBE(OfferItemPreviewEgg3d, m_eggLoader)
DESCRIBE(OfferItemPreviewHC2d)
DESCRIBE(OfferItemPreviewSC2d)
DESCRIBE(OfferItemSlot, m_slotType, m_previewType, m_previewContainer, m_mainText, m_secondaryText, m_amountText,
         m_descriptionText, m_powerIcon, m_tierIcon, OnLanguageChanged)
DESCRIBE(OfferItemSlotHC, m_previousAmountText, m_happyHourTextColor)
DESCRIBE(OfferItemSlotSC)
DESCRIBE(OfferItemPreviewDragonOffset::DragonSetup, sku, position, scale)
DESCRIBE(OfferItemPreviewDragonOffset, m_targetDragonLoader, m_targetTransform, m_dragonSetups)
DESCRIBE(ItemSizeSelector, m_shopPill, m_smallPreview, m_largePreview, m_pillHeightThreshold)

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

Definition PowerDefinition(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, sku);
}

/// A rarity's sprite and its name in its colour.
std::string RarityText(std::string_view raritySku, const Definition& rarityDef) {
    // Without a definition the sku itself stands in for the name, so the text is never left
    // without a word for the rarity.
    const std::string name = rarityDef ? rarityDef->GetLocalized("tidName") : std::string(raritySku);
    // For a sku "rare" this gives the sprite tag of "icon_rarity_rare", followed by the name
    // inside a colour tag.
    return fmt::format("{0}<color={1}>{2}</color>", UIConstants::GetSpriteTag(fmt::format("icon_rarity_{}", raritySku)),
                       Colors::ToHexString(UIConstants::GetRarityColor(raritySku)), name);
}

}  // namespace

// Previews

void IOfferItemPreview::InitFromItem(const Shared<OfferPackItem>& item, SlotType slotType) {
    // Item, slot type and definition are all stored before InitInternal runs, because the
    // overrides read them there. An item without a reward is accepted and leaves m_def null, which
    // the overrides have to expect.
    m_item = item;
    m_slotType = slotType;
    m_def = item && item->reward() ? item->reward()->def() : nullptr;
    InitInternal();
}

int64_t IOfferItemPreview::amount() const {
    // A missing item or reward counts as 0, so the amount texts can be built without further
    // checks.
    return m_item && m_item->reward() ? m_item->reward()->amount() : 0;
}

void IOfferItemPreview::LoadSprite(std::string_view iconId) {
    if (iconId.empty()) return;
    // The loader wins when both are set, and it works asynchronously. The image is the direct way,
    // and keeps its present sprite when the resource is not found.
    if (m_loader) {
        m_loader->LoadAsync(iconId);
    } else if (m_image) {
        if (const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(iconId)) m_image->setSprite(sprite);
    }
}

void IOfferItemPreview::SetParentAndFit(RectTransform* container) {
    // Stopping the earlier call keeps at most one fit pending, so a slot that is filled twice in
    // one frame is fitted once, to the latest container.
    m_delayedSetParentAndFit.Stop();
    // The call holds references instead of plain pointers and tests both a frame later, since the
    // preview or its container may be gone by then.
    m_delayedSetParentAndFit = RoutineRunner::DelayedCallByFrames(
        [self = Ref<IOfferItemPreview>(this), box = Ref<RectTransform>(container)] {
            if (!self) return;
            // The call has now run, so its handle is dropped and later Stop calls have nothing old
            // to act on.
            self->m_delayedSetParentAndFit = {};
            if (box) {
                self->transform().SetParent(&box->transform(), Keep::Local);
                if (const Ptr<RectTransform> own = self->GetComponent<RectTransform>()) {
                    // The smallest positive normal float keeps a preview of zero width or height
                    // from dividing by zero.
                    const float epsilon = std::numeric_limits<float>::min();
                    // The smaller ratio wins, so the whole preview fits and keeps its proportions.
                    // A 400 by 400 preview in a 200 by 100 box gets min(0.5, 0.25) = 0.25.
                    const float scale = std::min(box->rect().width / std::max(own->rect().width, epsilon),
                                                 box->rect().height / std::max(own->rect().height, epsilon));
                    own->transform().setLocalScale({scale, scale, scale});
                }
            }
            // Particles are scaled last, after the preview has its new parent and scale.
            if (const Ptr<ParticleScaler> scaler = self->GetComponentInChildren<ParticleScaler>(true))
                scaler->DoScale();
        },
        1);
}

void IOfferItemPreview::OnDestroy() {
    // Cancels a fit that is still waiting. Subclasses that override OnDestroy have to call this
    // one themselves, as the 3D previews do.
    m_delayedSetParentAndFit.Stop();
}

bool IOfferItemPreview::ShowTierIconBySlotType(SlotType slotType) {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, OffersManagerSettings::SKU);
    if (!settings) return false;
    // The setting holds the names that TypeToString gives, separated by semicolons. With
    // "popup_big;pill_free" a POPUP_BIG slot matches the first entry and a TOOLTIP slot none, so
    // it gets false.
    const std::string wanted = OfferItemSlot::TypeToString(slotType);
    for (const std::string& kind : Strings::Split(settings->Get("showTierInOffers"), ';')) {
        if (kind == wanted) return true;
    }
    return false;
}

void IOfferItemPreview::InitPowerIcon(PowerIcon& powerIcon, SlotType) const {
    // A null power selects the empty look; the item's own definition is still passed along.
    powerIcon.InitFromDefinition(nullptr, m_def, false);
}

void IOfferItemPreview::InitTierIcon(SceneObject& tierIconContainer, SlotType) const {
    tierIconContainer.SetActive(false);
}

void IOfferItemPreview::InitParticles(SceneObject* root) const {
    if (!root) return;
    // Counted once before the loop, so all systems of one model get the same popup limit.
    const int openPopups = PopupManager::openPopupsCount();
    for (ParticleEmitter* emitter : root->GetComponentsInChildren<ParticleEmitter>()) {
        // Systems that are off stay off, since the late call below would otherwise switch them on.
        // A system below one already switched off in this loop counts as inactive too, and comes
        // back together with its parent.
        if (!emitter->object().activeInHierarchy()) continue;
        SceneObject& system = emitter->object();
        Ptr<DisableOnPopup> guard = system.GetComponent<DisableOnPopup>();
        // A guard already on the object is used again, so repeated calls do not pile up
        // components.
        if (!guard) guard = system.AddComponent<DisableOnPopup>();
        guard->setRefPopupCount(openPopups);
        system.SetActive(false);
        RoutineRunner::DelayedCallByFrames(
            [late = Ref<SceneObject>(&system)] {
                if (late) late->SetActive(true);
            },
            5);
    }
}

void IOfferItemPreview::EnableDragControl(DragControl* dragControl) const {
    // Depends on m_slotType, so it belongs in InitInternal, after InitFromItem has stored the slot
    // type. The control is switched off as well as on, which matters when a preview is filled
    // again.
    if (dragControl) dragControl->setEnabled(m_slotType == SlotType::POPUP_BIG);
}

void IOfferItemPreview::InitTooltip(UITooltip& tooltip) const {
    // A tooltip has no hidden state for its texts here, so a missing text becomes an empty one.
    tooltip.InitWithText(GetLocalizedMainText(SlotType::TOOLTIP).value_or(""),
                         GetLocalizedDescriptionText(SlotType::TOOLTIP).value_or(""));
}

// Dragons

void OfferItemPreviewDragon2d::InitInternal() {
    if (!m_def) return;
    // The icon comes from the dragon's default disguise, not from the dragon's own definition.
    // Without a disguise the image stays as it is.
    if (const Definition skin = IDragonData::GetDefaultDisguise(m_def->sku())) LoadSprite(skin->Get("icon"));
}

std::optional<std::string> OfferItemPreviewDragon2d::GetLocalizedMainText(SlotType) const {
    return m_def ? m_def->GetLocalized("tidName") : Localized("A Dragon");
}

std::optional<std::string> OfferItemPreviewDragon2d::GetLocalizedSecondaryText(SlotType slotType) const {
    // A mini popup gets the name as its second text; in other slots that text is hidden.
    if (slotType == SlotType::POPUP_MINI) return GetLocalizedMainText(slotType);
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewDragon2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    return m_def ? m_def->GetLocalized("tidDesc") : Localized("Big, powerful dragon");
}

void OfferItemPreviewDragon2d::InitTierIcon(SceneObject& tierIconContainer, SlotType slotType) const {
    const bool shown = ShowTierIconBySlotType(slotType);
    tierIconContainer.SetActive(shown);
    if (!shown) return;
    // The old icons are listed first and destroyed afterwards, so removing a child cannot disturb
    // the walk. Without this step a slot filled again would gather one icon more each time.
    const std::vector<SceneObject*> children = tierIconContainer.children();
    for (SceneObject* child : children) child->Destroy();
    // "tier_6" is used both for a missing definition and as the default for a definition without a
    // tier.
    const std::string tier = m_def ? m_def->GetAsString("tier", "tier_6") : std::string("tier_6");
    if (const Ptr<SceneObject> icon = UIConstants::GetTierIcon(IDragonData::SkuToTier(tier)))
        icon->Instantiate(&tierIconContainer, Keep::Local)->SetActive(true);
}

// Skins

void OfferItemPreviewSkin2d::InitInternal() {
    if (m_def) LoadSprite(m_def->Get("icon"));
}

std::optional<std::string> OfferItemPreviewSkin2d::GetLocalizedMainText(SlotType slotType) const {
    // In the big, small and mini slots of other kinds, such as PILL_BIG or POPUP_MINI, the name is
    // hidden and the word for a disguise in the second text has to do.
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
    // A skin is described by the power it gives, not by a text of its own.
    return DragonPowerUp::GetDescription(m_def->Get("powerup"), false, true);
}

void OfferItemPreviewSkin2d::InitPowerIcon(PowerIcon& powerIcon, SlotType slotType) const {
    const bool shown = m_def && OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL});
    // Outside the two larger popup slots the power is null, which leaves the icon in its empty
    // look. The call is made all the same, so an icon used before is reset.
    powerIcon.InitFromDefinition(shown ? PowerDefinition(m_def->Get("powerup")) : nullptr, m_def, false, true,
                                 PowerIcon::Mode::SKIN);
}

// Pets

void OfferItemPreviewPet2d::InitInternal() {
    if (m_def) LoadSprite(m_def->Get("icon"));
}

std::optional<std::string> OfferItemPreviewPet2d::GetLocalizedMainText(SlotType slotType) const {
    // This relies on the order of OfferItemSlotType: everything from POPUP_BIG on shows the name,
    // including TOOLTIP and PILL_FREE, while PILL_BIG and PILL_SMALL come before it. A new slot
    // type placed in the enum changes the result here.
    if (m_def && slotType >= SlotType::POPUP_BIG) return m_def->GetLocalized("tidName");
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewPet2d::GetLocalizedSecondaryText(SlotType slotType) const {
    if (!m_def) return std::nullopt;
    const std::string rarity = m_def->Get("rarity");
    const Definition rarityDef =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::RARITIES, rarity);
    // A common pet gets the plain rarity name, or the sku when there is no definition; other
    // rarities get the sprite and the colour too.
    const std::string text = Metagame::Reward::SkuToRarity(rarity) != Rarity::COMMON
                                 ? RarityText(rarity, rarityDef)
                                 : (rarityDef ? rarityDef->GetLocalized("tidName") : rarity);
    // The two plain pills show the bare rarity. Other slots, PILL_FREE among them, put it into a
    // sentence with the word for a pet.
    if (OneOf(slotType, {SlotType::PILL_BIG, SlotType::PILL_SMALL})) return text;
    return Localized("TID_PET_WITH_RARITY", {text});
}

std::optional<std::string> OfferItemPreviewPet2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    if (!m_def) return Localized("TID_PET");
    return DragonPowerUp::GetDescription(m_def->Get("powerup"), false, true);
}

void OfferItemPreviewPet2d::InitPowerIcon(PowerIcon& powerIcon, SlotType slotType) const {
    const bool shown = m_def && OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::POPUP_MINI});
    powerIcon.InitFromDefinition(shown ? PowerDefinition(m_def->Get("powerup")) : nullptr, m_def, false, true,
                                 PowerIcon::Mode::PET);
}

// Eggs

void OfferItemPreviewEgg2d::InitInternal() {
    // Replaces the definition that InitFromItem took from the reward with the one in the eggs
    // category, found by the item's sku. The texts and the 3D egg use this one, so it has to be
    // set before they are asked for.
    m_def = m_item ? DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, m_item->sku())
                   : nullptr;
    if (m_def && m_image)
        m_image->setSprite(Resources::Load<Sprite>(UIConstants::EGG_ICONS_PATH() + m_def->Get("icon")));
}

// The 3D looks

void OfferItemPreviewDragon3d::OnCreate() {
    if (!m_dragonLoader) return;
    m_dragonLoader->setDragonSku("");
    // Added once per preview and taken away in OnDestroy. The model may arrive after InitInternal
    // has returned, so its particles are handled in the callback.
    m_dragonLoader->onDragonLoaded.Add({this, &OfferItemPreviewDragon3d::OnDragonLoaded});
}

void OfferItemPreviewDragon3d::OnDestroy() {
    // The loader must not keep a callback into a destroyed preview. The base is called afterwards
    // to cancel a waiting fit.
    if (m_dragonLoader) m_dragonLoader->onDragonLoaded.Remove({this, &OfferItemPreviewDragon3d::OnDragonLoaded});
    IOfferItemPreview::OnDestroy();
}

void OfferItemPreviewDragon3d::InitInternal() {
    EnableDragControl(m_dragControl.get());
    if (!m_dragonLoader) return;
    // The dragon is loaded in its default disguise, the same one whose icon the 2D preview shows.
    const Definition skin = m_def ? IDragonData::GetDefaultDisguise(m_def->sku()) : nullptr;
    m_dragonLoader->LoadDragon(m_def ? m_def->sku() : "", skin ? skin->sku() : "", false, "");
}

void OfferItemPreviewDragon3d::OnDragonLoaded(MenuDragonLoader* loader) {
    // The callback can be called without a model, in which case there are no particles to set up.
    if (loader && loader->dragonInstance()) InitParticles(&loader->dragonInstance()->object());
}

void OfferItemPreviewSkin3d::OnCreate() {
    if (!m_dragonLoader) return;
    m_dragonLoader->setDragonSku("");
    m_dragonLoader->onDragonLoaded.Add({this, &OfferItemPreviewSkin3d::OnDragonLoaded});
}

void OfferItemPreviewSkin3d::OnDestroy() {
    if (m_dragonLoader) m_dragonLoader->onDragonLoaded.Remove({this, &OfferItemPreviewSkin3d::OnDragonLoaded});
    IOfferItemPreview::OnDestroy();
}

void OfferItemPreviewSkin3d::InitInternal() {
    EnableDragControl(m_dragControl.get());
    if (!m_dragonLoader) return;
    // The other way round from a dragon: the definition is the skin's, so its own sku is the
    // disguise and "dragonSku" names the dragon that wears it.
    m_dragonLoader->LoadDragon(m_def ? m_def->Get("dragonSku") : "", m_def ? m_def->sku() : "", false, "");
}

void OfferItemPreviewSkin3d::OnDragonLoaded(MenuDragonLoader* loader) {
    if (loader && loader->dragonInstance()) InitParticles(&loader->dragonInstance()->object());
}

void OfferItemPreviewPet3d::OnDestroy() {
    // m_listening tells whether the callback is still registered, as it is removed after each
    // successful load.
    if (m_petLoader && m_listening) m_petLoader->OnLoadingComplete.Remove({this, &OfferItemPreviewPet3d::OnPetLoaded});
    IOfferItemPreview::OnDestroy();
}

void OfferItemPreviewPet3d::InitInternal() {
    EnableDragControl(m_dragControl.get());
    if (!m_petLoader || !m_item) return;
    // A second InitFromItem may come before the first load ends. The flag keeps the callback from
    // being added twice, which would set up the particles twice.
    if (!m_listening) {
        m_petLoader->OnLoadingComplete.Add({this, &OfferItemPreviewPet3d::OnPetLoaded});
        m_listening = true;
    }
    // The loader's own scaler first, before the fit scales the rest.
    m_petLoader->pscaler()->DoScale();
    // Comes after the callback is registered, so a load that finishes at once is still noticed.
    m_petLoader->Load(m_item->sku());
}

void OfferItemPreviewPet3d::OnPetLoaded(MenuPetLoader* loader) {
    if (!loader || !loader->petInstance()) return;
    InitParticles(&loader->petInstance()->object());
    // The callback serves one load. InitInternal adds it again for the next one, which is why the
    // flag is cleared with it; a load without a pet leaves both in place.
    loader->OnLoadingComplete.Remove({this, &OfferItemPreviewPet3d::OnPetLoaded});
    m_listening = false;
}

void OfferItemPreviewEgg3d::InitInternal() {
    // The base goes first, because it puts the egg's definition into m_def, and that is what gets
    // loaded below.
    OfferItemPreviewEgg2d::InitInternal();
    if (!m_eggLoader) return;
    m_eggLoader->Load(m_def ? m_def->sku() : std::string());
    const Ptr<EggView> view = m_eggLoader->eggView();
    if (!view || !view->idleFX()) return;
    Ptr<DisableOnPopup> guard = view->idleFX()->GetComponent<DisableOnPopup>();
    if (!guard) guard = view->idleFX()->AddComponent<DisableOnPopup>();
    // One higher than the limit InitParticles sets: with 1 popup open, the egg's idle effect gets
    // 2 where a dragon's particles get 1.
    guard->setRefPopupCount(PopupManager::openPopupsCount() + 1);
}

std::optional<std::string> OfferItemPreviewEgg2d::GetLocalizedMainText(SlotType slotType) const {
    const bool named =
        OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::POPUP_MINI, SlotType::PILL_FREE});
    if (named) {
        if (!m_def) return Localized("TID_EGG_PLURAL");
        // An egg that this edition does not rename keeps its own name.
        const std::string name = KPXModify::eggName(m_def->sku());
        return name.empty() ? m_def->GetLocalized("tidName") : name;
    }
    // A tooltip shows amount and name in one line. The name is fetched by asking again as
    // POPUP_BIG, which is among the named slots above, so the call goes one level deep.
    if (slotType == SlotType::TOOLTIP)
        return fmt::format("{} {}", Big(amount()), GetLocalizedMainText(SlotType::POPUP_BIG).value_or(""));
    return std::nullopt;
}

std::optional<std::string> OfferItemPreviewEgg2d::GetLocalizedAmountText(SlotType) const {
    return Localized("TID_OFFER_ITEM_EGGS", {StringUtils::FormatNumber(amount())});
}

std::optional<std::string> OfferItemPreviewEgg2d::GetLocalizedDescriptionText(SlotType slotType) const {
    if (!IsDescribed(slotType)) return std::nullopt;
    if (!m_def) return Localized("TID_EGG_PLURAL");
    std::string text = m_def->GetLocalized("tidDesc") + "\n";
    const EggManager::PerRarity probabilities = EggManager::ComputeProbabilities(m_def);
    // The index doubles as the value of Rarity, so the probabilities have to be in the order of
    // that enum.
    for (size_t index = 0; index < probabilities.size(); ++index) {
        const float p = probabilities[index];
        // Rarities that cannot come and a rarity that is certain are left out. Probabilities of
        // 0.8, 0.2 and 0 give two lines, while 1, 0 and 0 give none. Written as a negation, the
        // test also drops a value that is not a number.
        if (!(p > std::numeric_limits<float>::min() && p < 1.f)) continue;
        const std::string raritySku = Metagame::Reward::RarityToSku(static_cast<Rarity>(index));
        const Definition rarityDef =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::RARITIES, raritySku);
        // The position tag starts each percentage at 80% of the width, so they stand in one column
        // whatever the length of the rarity's name.
        text += RarityText(raritySku, rarityDef) + " <pos=80%>" + StringUtils::MultiplierToPercentage(p) + "\n";
    }
    return text;
}

// Gems and coins

std::string OfferItemPreviewHC2d::FormatAmount(int64_t amount) {
    // Static, so that OfferItemSlotHC can write its happy hour amounts in the same form as the
    // preview's own text.
    return Localized("TID_OFFER_ITEM_HC", {Big(amount)});
}

std::optional<std::string> OfferItemPreviewHC2d::GetLocalizedMainText(SlotType slotType) const {
    if (OneOf(slotType, {SlotType::POPUP_BIG, SlotType::POPUP_SMALL, SlotType::POPUP_MINI, SlotType::PILL_FREE}))
        return Localized("TID_HC_NAME_PLURAL");
    // The tooltip has no amount text of its own, so the number goes in front of the name.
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
    // POPUP_MINI is not among these, unlike for gems, so a mini popup shows coins by their amount
    // alone.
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
    // The names stand in the order of OfferItemSlotType and are looked up by its value, so a new
    // slot type needs its name at the same place. They are also the words "showTierInOffers" is
    // compared with.
    static constexpr std::array NAMES{"pill_big",   "pill_small", "popup_big", "popup_small",
                                      "popup_mini", "tooltip",    "pill_free"};
    // A value beyond the list throws std::out_of_range instead of reading past its end.
    return NAMES.at(static_cast<size_t>(type));
}

namespace {
// The value -1 means not read yet.
int s_minQualityLevelFor3dPreview = -1;
}  // namespace

int OfferItemSlot::MIN_QUALITY_LEVEL_FOR_3D_PREVIEW() {
    if (s_minQualityLevelFor3dPreview == -1) {
        // This 0 is returned without being stored, so a call made too early does not fix the value
        // and the setting is read by a later one.
        if (!ContentManager::ready()) return 0;
        const Definition settings = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS,
                                                                                        OffersManagerSettings::SKU);
        // From here on the value is kept for the whole run. Missing settings are stored as 0 too,
        // and are not looked up again.
        s_minQualityLevelFor3dPreview = settings ? settings->GetAsInt("minQualityLevelFor3dPreview", 0) : 0;
    }
    return s_minQualityLevelFor3dPreview;
}

IOfferItemPreview::Type OfferItemSlot::GetPreferredPreviewType(std::string_view rewardType) const {
    // The slot's own policy comes first, then the device's quality. A DRAGONS_2D slot still lets
    // pets and eggs go on to the checks below.
    if (m_previewType == PreviewType::ALWAYS_2D) return IOfferItemPreview::Type::_2D;
    if (m_previewType == PreviewType::DRAGONS_2D && (rewardType == "dragon" || rewardType == "skin"))
        return IOfferItemPreview::Type::_2D;
    // Quality matters for pills alone, and even for one set to ALWAYS_3D. At level 2 with a
    // minimum of 3 a pill prefers 2D, while a popup slot still prefers 3D.
    if (IsPill(m_slotType)) {
        return FeatureSettingsManager::instance()->GetCurrentProfileLevel() >= MIN_QUALITY_LEVEL_FOR_3D_PREVIEW()
                   ? IOfferItemPreview::Type::_3D
                   : IOfferItemPreview::Type::_2D;
    }
    return IOfferItemPreview::Type::_3D;
}

void OfferItemSlot::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Broadcaster::AddListener(BroadcastEventType::QUALITY_PROFILE_CHANGED, this);
}

void OfferItemSlot::OnDestroy() {
    // Undoes both registrations of OnCreate, so that no signal reaches a destroyed slot.
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Broadcaster::RemoveListener(BroadcastEventType::QUALITY_PROFILE_CHANGED, this);
}

void OfferItemSlot::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) {
        // The item is unchanged, so the preview stays and its texts are fetched again. The call
        // ends in the virtual InitFromItem with the stored order, so a gem slot also renews its
        // amounts.
        InitFromItem(m_item);
    } else if (eventType == BroadcastEventType::QUALITY_PROFILE_CHANGED) {
        // Forgotten first, so that the preview is made again for the new quality.
        const Shared<OfferPackItem> item = std::exchange(m_item, nullptr);
        InitFromItem(item);
    }
}

Ptr<SceneObject> OfferItemSlot::PreviewTemplate(std::string_view itemType, int) const {
    const IOfferItemPreview::Type preferred = GetPreferredPreviewType(itemType);
    // The preferred look is a wish: an item kind with a template in one look alone is shown in
    // that one. If neither exists the slot gets no preview.
    if (const Ptr<SceneObject> source = ShopSettings::GetTemplate(itemType, preferred)) return source;
    for (const IOfferItemPreview::Type other : {IOfferItemPreview::Type::_2D, IOfferItemPreview::Type::_3D}) {
        if (other == preferred) continue;
        if (const Ptr<SceneObject> source = ShopSettings::GetTemplate(itemType, other)) return source;
    }
    return nullptr;
}

void OfferItemSlot::InitFromItem(const Shared<OfferPackItem>& item, int order) {
    // Has to be worked out before m_item is overwritten. It decides whether the preview is made
    // anew or kept.
    const bool changed = item != m_item;
    m_order = order;
    m_item = item;
    if (!item) {
        object().SetActive(false);
        // A preview belongs to the item it was made for, so it goes when the item does, and the
        // reference is cleared with it.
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
        // The same item keeps its preview, which avoids loading its model or picture into a new
        // copy on a mere change of language.
        if (changed) {
            if (const Ptr<SceneObject> source = PreviewTemplate(item->type(), order)) {
                const Ptr<SceneObject> copy = source->Instantiate(&m_previewContainer->object(), Keep::Local);
                copy->SetActive(true);
                // This stays null when the template has no preview component; the steps below then
                // do nothing.
                m_preview = copy->GetComponent<IOfferItemPreview>().get();
            }
        }
        if (m_preview) {
            // Also done for a preview that was kept, since its texts and its fit may be out of
            // date. The fit itself follows a frame later.
            m_preview->InitFromItem(item, m_slotType);
            m_preview->SetParentAndFit(m_previewContainer.get());
        }
    }
    // Texts and icons come from the preview, so they are filled after it has received the item.
    InitTexts();
    if (m_preview && m_powerIcon) m_preview->InitPowerIcon(*m_powerIcon, m_slotType);
    if (m_preview && m_tierIcon) m_preview->InitTierIcon(*m_tierIcon, m_slotType);
}

void OfferItemSlot::InitTexts() {
    if (!m_preview) return;
    const auto show = [](Text* text, const std::optional<std::string>& value) {
        if (!text) return;
        // A missing value hides the text object, while a present but empty string leaves it shown.
        text->object().SetActive(value.has_value());
        if (value) text->setText(*value);
    };
    show(m_mainText.get(), m_preview->GetLocalizedMainText(m_slotType));
    show(m_secondaryText.get(), m_preview->GetLocalizedSecondaryText(m_slotType));
    show(m_amountText.get(), m_preview->GetLocalizedAmountText(m_slotType));
    show(m_descriptionText.get(), m_preview->GetLocalizedDescriptionText(m_slotType));
}

Ptr<SceneObject> OfferItemSlotHC::PreviewTemplate(std::string_view, int order) const {
    // The item's kind and the 2D or 3D policy play no part here: the order alone picks the
    // picture. It is asked for when the slot's item changes, not when the order alone does.
    return ShopSettings::GetHcIconTemplate(order);
}

void OfferItemSlotHC::InitFromItem(const Shared<OfferPackItem>& item, int order) {
    // The base writes the plain amount into m_amountText, so Refresh has to come second to put the
    // happy hour's amount over it.
    OfferItemSlot::InitFromItem(item, order);
    Refresh();
}

void OfferItemSlotHC::Refresh() {
    // An empty slot was already hidden by the base, and there is no amount to show.
    if (!m_item) return;
    const int64_t amount = m_item->reward() ? m_item->reward()->amount() : 0;
    const HappyHour& happyHour = HappyHourManager::instance()->happyHour();
    // Both are needed: the slot must have been told to apply the happy hour, and one must be
    // running. setApplyHappyHour just stores its flag, so a call of Refresh or InitFromItem has to
    // follow it.
    const bool extra = m_applyHappyHour && happyHour.IsActive();
    if (m_previousAmountText) {
        m_previousAmountText->object().SetActive(m_applyHappyHour);
        if (extra) m_previousAmountText->setText(OfferItemPreviewHC2d::FormatAmount(amount));
    }
    if (m_amountText) {
        m_amountText->object().SetActive(true);
        // For a pack of 100 gems during the happy hour, m_previousAmountText gets the text for 100
        // and this one, in colour, the text for whatever ApplyHappyHourExtra(100) returns.
        m_amountText->setText(extra ? Colors::Tag(m_happyHourTextColor, OfferItemPreviewHC2d::FormatAmount(
                                                                            happyHour.ApplyHappyHourExtra(amount)))
                                    : OfferItemPreviewHC2d::FormatAmount(amount));
    }
}

Ptr<SceneObject> OfferItemSlotSC::PreviewTemplate(std::string_view, int order) const {
    return ShopSettings::GetScIconTemplate(order);
}

// Placing a dragon

void OfferItemPreviewDragonOffset::OnEnable() {
    // Covers a dragon that was loaded while this component was disabled and not listening; the
    // callback covers those that follow.
    Apply();
    if (m_targetDragonLoader)
        m_targetDragonLoader->onDragonLoaded.Add({this, &OfferItemPreviewDragonOffset::OnDragonLoaded});
}

void OfferItemPreviewDragonOffset::OnDisable() {
    if (m_targetDragonLoader)
        m_targetDragonLoader->onDragonLoaded.Remove({this, &OfferItemPreviewDragonOffset::OnDragonLoaded});
}

void OfferItemPreviewDragonOffset::Apply() {
    if (!m_targetTransform) return;
    // Place and size are reset first, so a dragon without a setup stands at the neutral spot
    // instead of inheriting the one before it.
    m_targetTransform->setLocalPosition({0, 0, 0});
    m_targetTransform->setLocalScale({1, 1, 1});
    if (!m_targetDragonLoader) return;
    // The first setup with the loader's sku is taken; a later one with the same sku has no effect.
    const auto setup = std::ranges::find(m_dragonSetups, m_targetDragonLoader->dragonSku(), &DragonSetup::sku);
    if (setup == m_dragonSetups.end()) return;
    m_targetTransform->setLocalPosition(setup->position);
    m_targetTransform->setLocalScale(setup->scale);
}

// Choosing a slot by size

void ItemSizeSelector::OnStart() {
    // Without a pill the selector measures its own rectangle.
    m_pillRect = m_shopPill ? m_shopPill->GetComponent<RectTransform>() : GetComponent<RectTransform>();
    // m_curentSize already starts as LARGE, so a large pill would count as unchanged. Setting the
    // flag here makes the first frame apply the size in any case.
    m_updateSize = true;
    // The pill may have had its size before the selector started.
    OnRectChanged();
}

void ItemSizeSelector::OnRectChanged() {
    // The size may change before OnStart has found the rectangle; OnStart calls this again once it
    // has.
    if (!m_pillRect) return;
    // The threshold itself counts as large: with 300, a height of 300 gives LARGE and 299 gives
    // SMALL.
    newSize = m_pillRect->sizeDelta().y >= m_pillHeightThreshold ? Size::LARGE : Size::SMALL;
    if (newSize == m_curentSize) return;
    m_curentSize = newSize;
    m_updateSize = true;
}

void ItemSizeSelector::OnFrame() {
    // OnRectChanged just records the size and this applies it, so several changes before a frame
    // lead to one switch.
    if (!m_updateSize) return;
    m_updateSize = false;
    if (m_largePreview) m_largePreview->object().SetActive(m_curentSize == Size::LARGE);
    if (m_smallPreview) m_smallPreview->object().SetActive(m_curentSize == Size::SMALL);
    // The chosen slot may be missing, in which case the pill keeps the slot it has.
    OfferItemSlot* chosen = m_curentSize == Size::LARGE ? m_largePreview.get() : m_smallPreview.get();
    if (m_shopPill && chosen) m_shopPill->setOfferItemSlot(chosen);
}

}  // namespace game
