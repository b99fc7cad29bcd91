/*
 * Fills the tooltips that explain a power, and picks which one a trigger opens. On opening, the
 * trigger asks its listeners for data, they answer through SetTooltipData, and it hands the stored
 * definitions to a tooltip that it creates once and then reuses. The tooltip keeps them and writes
 * its pictures and texts in Init_Internal, which runs again on the same data when the language
 * changes. The baby pet tooltip also reads the player's collection and the current dragon, so its
 * content depends on the moment of filling.
 */
#include "game/menus/info/PowerTooltips.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Colors.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/UIColorFX.h"

namespace game {

DESCRIBE(IPowerTooltip)
DESCRIBE(PowerTooltip_Generic, m_powerIcon)
DESCRIBE(PowerTooltip_BabyPet::PowerGroup, m_icon, m_powerNameText, m_powerDescText)
DESCRIBE(PowerTooltip_BabyPet, m_mainPower, m_collectionPower, m_collectionCounterText, m_familyPower,
         m_familyPowerIconFX)
DESCRIBE(PowerTooltip_Fire::PowerGroup, m_icon, m_powerNameText, m_powerDescText)
DESCRIBE(PowerTooltip_Fire, m_mainPower)
DESCRIBE(PowerTooltipTrigger, m_genericTooltipPath, m_babyPetTooltipPath, m_genericTooltip, m_babyPetTooltip)

// IPowerTooltip

void IPowerTooltip::InitTooltip(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                                PowerIcon::DisplayMode displayMode) {
    // Stored before Init_Internal runs, because the overrides read these members and take no
    // parameters, and kept for a refill on a language change.
    m_powerDef = std::move(powerDef);
    m_sourceDef = std::move(sourceDef);
    m_powerMode = powerMode;
    m_displayMode = displayMode;
    Init_Internal();
}

void IPowerTooltip::OnEnable() {
    // A language change goes unheard while the tooltip is disabled, but each opening through
    // PowerTooltipTrigger fills the texts afresh.
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void IPowerTooltip::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void IPowerTooltip::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // Either definition is enough for a refill, since the baby pet and fire tooltips work from the
    // source alone.
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED && (m_powerDef || m_sourceDef)) Init_Internal();
}

// PowerTooltip_Generic

void PowerTooltip_Generic::Init_Internal() {
    if (!m_powerDef) return;
    if (m_powerIcon) m_powerIcon->InitFromDefinition(m_powerDef, m_sourceDef, false, false);
    const bool fromPet = m_powerMode == PowerIcon::Mode::PET;
    InitWithText(LocalizationManager::SharedInstance()->Localize(m_powerDef->Get("tidName")),
                 DragonPowerUp::GetDescription(m_powerDef, false, fromPet,
                                               m_sourceDef ? m_sourceDef->sku() : std::string_view()));
}

// PowerTooltip_BabyPet

int PowerTooltip_BabyPet::BABY_PETS_TOTAL_COUNT() {
    // -1 marks a count not made yet. The result is kept for good, so definitions loaded after the
    // first call do not change it.
    if (s_babyPetsTotalCount < 0) {
        s_babyPetsTotalCount = 0;
        for (const Definition& pet :
             DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS))
            if (pet->Get("category") == "baby" && !pet->GetAsBool("hidden")) ++s_babyPetsTotalCount;
    }
    return s_babyPetsTotalCount;
}

void PowerTooltip_BabyPet::PowerGroup::InitWithPower(std::string_view powerSku, const Definition& petDef) {
    // An empty sku means the pet has no such power: it skips the lookup and passes null on to the
    // other overload.
    InitWithPower(powerSku.empty()
                      ? nullptr
                      : DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, powerSku),
                  petDef);
}

void PowerTooltip_BabyPet::PowerGroup::InitWithPower(const Definition& power, const Definition& petDef) {
    // Assigned before the null check, so that a pet without this power clears the one left by the
    // pet before it. Init_Internal tests the family group's value before it rewrites the texts.
    powerDef = power;
    if (!power) return;
    if (m_icon) m_icon->InitFromDefinition(power, petDef, false, true, PowerIcon::Mode::PET);
    if (m_powerNameText)
        m_powerNameText->setText(LocalizationManager::SharedInstance()->Localize(power->Get("tidName")));
    if (m_powerDescText)
        m_powerDescText->setText(
            DragonPowerUp::GetDescription(power, false, true, petDef ? petDef->sku() : std::string_view()));
}

void PowerTooltip_BabyPet::Init_Internal() {
    if (!m_sourceDef) return;
    const Definition& pet = m_sourceDef;
    // InitWithPower writes plain texts, which the end of this method partly replaces for the
    // family group. The gray name is built from the text read back, so the plain name must be
    // written first in each filling or the color tags would pile up.
    m_mainPower.InitWithPower(pet->Get("powerup"), pet);
    const std::string shared = pet->Get("sharedPower");
    // Shared powers have a category of their own, while the sku overload searches POWERUPS, so the
    // definition is looked up here.
    m_collectionPower.InitWithPower(shared.empty() ? nullptr
                                                   : DefinitionsManager::SharedInstance()->GetDefinition(
                                                         DefinitionsCategory::BABY_DRAGONS_SHARED_POWER, shared),
                                    pet);
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    const int collected = user ? user->petCollection()->unlockedBabyPetsCount() : 0;
    if (m_collectionCounterText) m_collectionCounterText->setText("x" + StringUtils::FormatNumber(collected));
    m_familyPower.InitWithPower(pet->Get("statPower"), pet);
    const std::string mother = pet->Get("motherDragonSKU");
    const auto current = DragonManager::CurrentDragonConsideringTournament();
    // Three cases follow. PREVIEW: full color, and a description that names the mother dragon.
    // EQUIPPED with the mother as current dragon: full color and the plain description. EQUIPPED
    // with another dragon, or none: saturation -1, a description that names the mother, and a gray
    // name.
    const bool equippedMode = m_displayMode == PowerIcon::DisplayMode::EQUIPPED;
    const bool motherEquipped = equippedMode && current && current->sku() == mother;
    // The 0 is set explicitly because the tooltip is reused and an earlier filling may have left
    // -1.
    if (m_familyPowerIconFX) m_familyPowerIconFX->setSaturation(equippedMode && !motherEquipped ? -1.f : 0.f);
    const Definition& family = m_familyPower.powerDef;
    // Since motherEquipped implies equippedMode, this amounts to the mother not being equipped.
    if (m_familyPower.m_powerDescText && family && (!equippedMode || !motherEquipped)) {
        // A mother that cannot be found gives an empty name; the description is still written.
        const auto dragon = DragonManager::GetDragonData(mother);
        const std::string name =
            dragon ? Colors::OpenTag(DragonPowerUp::GetColor(family)) +
                         LocalizationManager::SharedInstance()->Localize(dragon->def()->Get("tidName")) +
                         Colors::CloseTag()
                   : std::string();
        m_familyPower.m_powerDescText->setText(LocalizationManager::SharedInstance()->Localize(
            "TID_POWERUP_BABY_FAMILY_BONUS_DESC",
            {DragonPowerUp::GetDescription(family, false, true, pet->sku()), name}));
    }
    if (m_familyPower.m_powerNameText && family && equippedMode && !motherEquipped)
        m_familyPower.m_powerNameText->setText(Colors::OpenTag(Color{0.75f, 0.75f, 0.75f, 1.f}) +
                                               m_familyPower.m_powerNameText->text() + Colors::CloseTag());
}

// PowerTooltip_Fire

void PowerTooltip_Fire::PowerGroup::InitWithFire(const Definition& fireDef) {
    if (!fireDef) return;
    // When no sprite loads, the picture keeps the one it had.
    if (m_icon)
        if (auto sprite = Resources::Load<Sprite>(UIConstants::FIRE_ICONS_PATH() + fireDef->Get("icon")))
            m_icon->setSprite(sprite);
    const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
    if (m_powerNameText) m_powerNameText->setText(texts->Localize(fireDef->Get("tidName")));
    if (m_powerDescText) m_powerDescText->setText(texts->Localize(fireDef->Get("tidDescription")));
}

void PowerTooltip_Fire::Init_Internal() {
    // The fire type arrives as the source definition; the power definition plays no part here.
    if (m_sourceDef) m_mainPower.InitWithFire(m_sourceDef);
}

// PowerTooltipTrigger

void PowerTooltipTrigger::SetTooltipData(Definition powerDef, Definition sourceDef, PowerIcon::Mode powerMode,
                                         PowerIcon::DisplayMode displayMode) {
    // Only stored here: an open tooltip does not change until InitTooltipInstance runs again.
    m_powerDef = std::move(powerDef);
    m_sourceDef = std::move(sourceDef);
    m_powerMode = powerMode;
    m_displayMode = displayMode;
}

Ptr<UITooltip> PowerTooltipTrigger::InitTooltipInstance(RectTransform& spawn) {
    if (OnGetTooltipData.empty()) return nullptr;
    // Has to come before the choice below, because the mode and source that listeners set from
    // here decide it.
    OnGetTooltipData.Invoke(this);
    const bool babyPet = m_powerMode == PowerIcon::Mode::PET && m_sourceDef && m_sourceDef->Get("category") == "baby";
    // A baby pet gets its own tooltip only if a path for it is set; with an empty path it falls
    // back to the generic one. Both names are references to the members, so the assignment below
    // also stores the new instance for later openings.
    Ref<IPowerTooltip>& chosen = babyPet && !m_babyPetTooltipPath.empty() ? m_babyPetTooltip : m_genericTooltip;
    Ref<IPowerTooltip>& other = &chosen == &m_genericTooltip ? m_babyPetTooltip : m_genericTooltip;
    if (!chosen) {
        const std::string& path = &chosen == &m_genericTooltip ? m_genericTooltipPath : m_babyPetTooltipPath;
        // The cast gives null if the template holds another kind of tooltip, and then nothing
        // opens.
        chosen = dynamic_cast<IPowerTooltip*>(InstantiateTooltipTemplate(path, spawn).get());
    }
    if (!chosen) return nullptr;
    chosen->InitTooltip(m_powerDef, m_sourceDef, m_powerMode, m_displayMode);
    chosen->object().SetActive(true);
    // Once each kind has been opened both instances exist, so the one not chosen has to be
    // switched off.
    if (other) other->object().SetActive(false);
    return chosen.get();
}

}  // namespace game
