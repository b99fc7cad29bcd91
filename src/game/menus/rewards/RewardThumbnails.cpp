/*
 * Fills the small pictures and labels that a list of rewards shows. RewardThumbnails::Populate
 * drives it: for each reward it looks up a template by type code in RewardsSettings, lets the
 * IRewardThumbnail on the new icon fill itself through a virtual Initialize, then hands icon and
 * label to a RewardPreview placed in the container. The containers that skin thumbnails and
 * previews own are emptied in OnCreate, so that has to run before they are filled. RestSkip stands
 * apart: a label that reads the user's profile again about twice a second.
 */
#include "game/menus/rewards/RewardThumbnails.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(RewardsSettings::RewardTemplateSetup, type, thumbnailTemplate)
DESCRIBE(RewardsSettings, m_itemTypesSetup)
DESCRIBE(IRewardThumbnail)
DESCRIBE(RewardThumbnailCoins, m_amount)
DESCRIBE(RewardThumbnailGems)
DESCRIBE(RewardThumbnailEgg, m_iconCommon, m_iconRare, m_iconBetter, m_iconBaby, m_iconEpic)
DESCRIBE(RewardThumbnailPet, m_questionMark, m_rarityIcon)
DESCRIBE(RewardThumbnailSkin, m_questionMark, m_tierContainer)
DESCRIBE(RewardPreview, m_iconContainer, m_label)
DESCRIBE(RestSkip, m_theskip, m_timer, m_usesPerDay)

namespace {

void DestroyChildren(Transform* container) {
    if (!container) return;
    for (SceneObject* child : container->object().children()) child->Destroy();
}

}  // namespace

// The search stops at the first entry of the type, so one with an empty template path gives null
// even if a later entry of the same type has one.
Ptr<SceneObject> RewardsSettings::GetTemplate(std::string_view typeCode) const {
    const auto setup = std::ranges::find_if(
        m_itemTypesSetup, [&](const RewardTemplateSetup& candidate) { return candidate.type == typeCode; });
    if (setup == m_itemTypesSetup.end() || setup->thumbnailTemplate.empty()) return nullptr;
    return Resources::LoadTemplate(setup->thumbnailTemplate);
}

void RewardThumbnailCoins::Initialize(const Metagame::Reward& reward) {
    if (m_amount) m_amount->setText(fmt::format("x{}", reward.amount()));
}

void RewardThumbnailEgg::Initialize(const Metagame::Reward& reward) {
    RewardThumbnailCoins::Initialize(reward);
    const std::array<std::pair<SceneObject*, std::string_view>, 5> icons{{{m_iconCommon.get(), "egg_standard"},
                                                                          {m_iconRare.get(), "egg_rareGuaranteed"},
                                                                          {m_iconBetter.get(), "egg_betterRates"},
                                                                          {m_iconBaby.get(), "egg_babyGuaranteed"},
                                                                          {m_iconEpic.get(), "egg_epicGuaranteed"}}};
    // The skus differ from each other, so at most one icon is on; an egg sku outside the five
    // leaves all of them off.
    for (const auto& [icon, sku] : icons)
        if (icon) icon->SetActive(reward.sku() == sku);
}

void RewardThumbnailPet::Initialize(const Metagame::Reward& reward) {
    const auto rarity = static_cast<int>(reward.rarity());
    // The rarity's number is the index into the icons: with rarity 2 the third icon is on and the
    // others off, and a number past the end of the list turns them all off.
    for (size_t i = 0; i < m_rarityIcon.size(); ++i)
        if (m_rarityIcon[i]) m_rarityIcon[i]->SetActive(static_cast<int>(i) == rarity);
    if (m_questionMark) m_questionMark->SetActive(reward.sku() == Metagame::Reward::NOT_OWNED);
}

void RewardThumbnailSkin::OnCreate() {
    DestroyChildren(m_tierContainer.get());
}

void RewardThumbnailSkin::Initialize(const Metagame::Reward& reward) {
    const bool undecided = reward.sku() == Metagame::Reward::NOT_OWNED;
    if (m_questionMark) m_questionMark->SetActive(undecided);
    // A tier icon goes in only for a skin still to be decided. Nothing here removes an earlier
    // one, so a second call on the same thumbnail would put a second icon beside the first.
    if (!undecided || !m_tierContainer) return;
    if (const Ptr<SceneObject> tier = UIConstants::GetTierIcon(reward.minTier()))
        tier->Instantiate(&m_tierContainer->object(), Keep::Local);
}

void RewardPreview::OnCreate() {
    DestroyChildren(m_iconContainer.get());
    if (m_label) m_label->setText("");
}

void RewardPreview::Initalize(SceneObject* icon, std::string_view text) {
    if (icon && m_iconContainer) icon->transform().SetParent(m_iconContainer.get(), Keep::Local);
    if (m_label) m_label->setText(text);
}

void RestSkip::OnStart() {
    if (const Definition settings =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings"))
        m_usesPerDay = settings->GetAsInt("dailyAdsRemoveMissions", 0);
    RefreshLabel();
}

void RestSkip::OnFrame() {
    // The timer restarts from zero, not from the excess: with frames of 0.2 s the label refreshes
    // on the third, at 0.6 s, and the next wait is again the full period.
    m_timer += Time::Delta();
    if (m_timer <= REFRESH_PERIOD) return;
    m_timer = 0.f;
    RefreshLabel();
}

void RestSkip::RefreshLabel() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!m_theskip || !user) return;
    // More uses than the setting allows read as a negative number, as they are.
    m_theskip->Localize(m_theskip->tid(), {std::to_string(m_usesPerDay - user->dailyRemoveMissionAdUses)});
}

void RewardThumbnails::Populate(Transform& container, std::span<const RewardPtr> rewards,
                                const RewardsSettings& settings, const SceneObject& previewTemplate) {
    for (const RewardPtr& reward : rewards) {
        if (!reward) continue;
        Ptr<SceneObject> icon;
        // A type without a template still gets its preview, with a null icon, so the list shows
        // the label alone.
        if (const Ptr<SceneObject> thumbnail = settings.GetTemplate(reward->type())) {
            // The icon starts without a parent; the preview's Initalize moves it into its own
            // container.
            icon = thumbnail->Instantiate();
            if (const Ptr<IRewardThumbnail> filler = icon->GetComponent<IRewardThumbnail>())
                filler->Initialize(*reward);
        }
        const std::string label =
            Strings::Contains(reward->type(), "egg")
                ? KPXModify::eggName(reward->sku())
                : LocalizationManager::SharedInstance()->Localize(reward->GetTID(reward->amount() > 1));
        const Ptr<SceneObject> preview = previewTemplate.Instantiate(&container.object());
        if (const Ptr<RewardPreview> filler = preview->GetComponent<RewardPreview>())
            filler->Initalize(icon.get(), label);
    }
}

}  // namespace game
