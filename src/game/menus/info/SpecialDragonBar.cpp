/*
 * Builds and updates a bar that marks each level of a special dragon with a tier, a skill or a
 * plain element. BuildFromDragonData or its debug counterpart sets the level lists; Build then
 * writes the level text, tops up the pools of elements and lays them out from left to right, which
 * also fills a list sorted by level. AddLevel finds the next element by its index in that list, so
 * a build has to come first. Tier and skill elements listen for upgrades themselves: they play an
 * effect, lock the input, and after a delay open a popup and unlock it.
 */
#include "game/menus/info/SpecialDragonBar.h"

#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/info/KPXBarTierElement.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/menus/popups/SpecialDragonPopups.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

DESCRIBE(SpecialDragonBarTooltip, m_unlockLevelText)
DESCRIBE(SpecialDragonBarElement, m_lockedGroup, m_unlockedGroup, m_scaleTransform)
DESCRIBE(SpecialDragonBarTierElement, m_unlockFX, m_trigger, OnTooltipOpen)
DESCRIBE(SpecialDragonBarSkillElement, m_icons, m_unlockFX, m_trigger, OnTooltipOpen)
DESCRIBE(SpecialDragonBar, m_elementLevelPrefab, m_elementSkillPrefab, m_elementTierPrefab, m_content, m_levelText,
         m_skillTooltip, m_tierTooltip, m_showHide, m_blankSpace, m_scaleTiersCurve, m_scaleLevelsCurve,
         m_positionLevelsCurve, m_positionCurveScale, m_debugMaxLevel, m_debugLevelTier, m_debugLevelSkill,
         m_debugCurrentLevel, m_debugMaxTierUnlocked, BuildUsingDebugValues, AddLevel)

namespace {

constexpr float UNLOCK_POPUP_DELAY = 0.5f;  // seconds of real time between the mark's effect and its popup
// Stands in when a tier's definition has no furyScoreMultiplier.
constexpr int DEFAULT_FURY_MULTIPLIER = 2;

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    // An empty tid gives an empty text without a lookup, so optional texts need no test at the
    // call.
    return tid.empty() ? std::string() : LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

// Each lock sent by the elements below is paired with an unlock at the end of their delayed call.
void LockInput(bool lock) {
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(lock, 0.f);
}

/// Opens a tooltip towards the side with more room, as its trigger's anchor lies.
void SetUpSideways(UITooltipTrigger& trigger, UITooltipMultidirectional& tooltip) {
    using Direction = UITooltipMultidirectional::ShowDirection;
    // A trigger without an anchor of its own is measured from its own rectangle.
    const RectTransform& anchor = trigger.anchor() ? *trigger.anchor() : trigger.rectTransform();
    const Direction direction = tooltip.CalculateBestDirection(
        anchor.position(), UITooltipMultidirectional::BestDirectionOptions::HORIZONTAL_ONLY);
    Vec2 offset = trigger.offset();
    // The sign is set from the absolute value, so repeated openings cannot flip it: an offset of
    // 40 becomes -40 to the left, and -40 becomes 40 again to the right. It has to agree with the
    // direction set up below.
    offset.x = direction == Direction::LEFT ? -std::abs(offset.x) : std::abs(offset.x);
    trigger.setOffset(offset);
    tooltip.SetupDirection(direction);
}

}  // namespace

// SpecialDragonBarTooltip

void SpecialDragonBarTooltip::Init(std::string_view title, std::string_view text, std::shared_ptr<Sprite> icon) {
    UITooltip::Init(title, text, std::move(icon));
    // One tooltip serves many elements, so the level line is hidden on each filling.
    // ShowUnlockLevel therefore has to come after Init, or its line is switched off again.
    if (m_unlockLevelText) m_unlockLevelText->object().SetActive(false);
}

void SpecialDragonBarTooltip::ShowUnlockLevel(int level) {
    if (!m_unlockLevelText) return;
    m_unlockLevelText->object().SetActive(true);
    m_unlockLevelText->setText(Localized("TID_LAB_TOOLTIP_UNLOCK_LEVEL", {std::to_string(level)}));
}

// SpecialDragonBarElement

void SpecialDragonBarElement::SetState(State state) {
    // Remembered apart from the groups, because a tier element swaps its groups in OnCreate and
    // then applies this state to the new ones.
    m_state = state;
    if (m_lockedGroup) m_lockedGroup->SetActive(state == State::LOCKED);
    if (m_unlockedGroup) m_unlockedGroup->SetActive(state == State::OWNED);
}

void SpecialDragonBarElement::SetPos(float x, float y) {
    transform().setLocalPosition({x, y, 0.f});
}

void SpecialDragonBarElement::SetGlobalScale(float sx, float sy) {
    // Scales the element with everything below it, while SetLocalScale touches only the inner
    // m_scaleTransform. Tiers are resized as a whole; plain levels are stretched on the inside.
    transform().setLocalScale({sx, sy, 1.f});
}

void SpecialDragonBarElement::SetLocalScale(float sx, float sy) {
    if (m_scaleTransform) m_scaleTransform->setLocalScale({sx, sy, 1.f});
}

Vec2 SpecialDragonBarElement::GetOffset() const {
    return m_scaleTransform ? m_scaleTransform->anchoredPosition() : Vec2();
}

Vec2 SpecialDragonBarElement::GetSize() {
    // Measured once and kept, so a later change to the element's rectangle goes unnoticed.
    if (m_size) return *m_size;
    const Ptr<RectTransform> rect = GetComponent<RectTransform>();
    // An element without a rectangle counts as one by one, and that is kept as well.
    if (!rect) return *(m_size = Vec2::one);
    // Measured with both anchors at the centre, where the size delta is the size itself.
    const Vec2 min = rect->anchorMin();
    const Vec2 max = rect->anchorMax();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    m_size = rect->sizeDelta();
    rect->SetAnchors(min, max);
    return *m_size;
}

// SpecialDragonBarTierElement

void SpecialDragonBarTierElement::OnCreate() {
    // This edition's badge takes the place of the authored looks.
    const Ptr<SceneObject> source = Resources::LoadTemplate(KPX::KPXBarTierElement::PATH);
    // Checked before anything is destroyed: without the template the authored groups stay in use.
    if (!source) return;
    // Read before the loop destroys the locked group, through which the parent is found.
    SceneObject* parent = m_lockedGroup ? m_lockedGroup->parent().get() : &object();
    for (const Ref<SceneObject>& look : {m_lockedGroup, m_unlockedGroup})
        if (look) look->DestroyNow();
    const Ptr<SceneObject> badge = source->Instantiate(parent, Keep::Local);
    barTierElement = badge->GetComponent<KPX::KPXBarTierElement>().get();
    if (barTierElement) {
        // The old groups are gone, so SetState needs the badge's groups in their place.
        m_lockedGroup = barTierElement->lockedGroup().get();
        m_unlockedGroup = barTierElement->unlockGroup().get();
    }
    SetState(m_state);
}

void SpecialDragonBarTierElement::SetTier(const Definition& def) {
    // Kept beside the badge because the tooltip and OnLevelUpgraded both need it and do nothing
    // without it.
    m_def = def;
    if (barTierElement) barTierElement->setTier(def);
}

void SpecialDragonBarTierElement::SetTooltip(UITooltip* tooltip) {
    // Looked up on first use if the layout assigned none, then kept.
    if (!m_trigger) m_trigger = GetComponentInChildren<UITooltipTrigger>(true).get();
    if (m_trigger) m_trigger->setTooltip(tooltip);
}

void SpecialDragonBarTierElement::OnTooltipOpen() {
    // All tiers share this tooltip, so it is filled with this element's data at each opening.
    auto* tooltip = m_trigger ? dynamic_cast<SpecialDragonBarTooltip*>(m_trigger->tooltip().get()) : nullptr;
    if (!tooltip || !m_def) return;
    SetUpSideways(*m_trigger, *tooltip);
    // Two pet slots and a multiplier of 3 read as x2 and x3; a definition without slots counts as
    // 0.
    const std::string slots = "x" + StringUtils::FormatNumber(m_def->GetAsInt("petsSlotsAvailable", 0));
    const std::string fury =
        "x" + StringUtils::FormatNumber(m_def->GetAsFloat("furyScoreMultiplier", DEFAULT_FURY_MULTIPLIER), 0);
    tooltip->Init("", Localized("TID_SPECIAL_DRAGON_INFO_TIER_TOOLTIP", {slots, fury}), nullptr);
    tooltip->ShowUnlockLevel(m_unlockLevel);
}

void SpecialDragonBarTierElement::OnEnable() {
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &SpecialDragonBarTierElement::OnLevelUpgraded});
}

void SpecialDragonBarTierElement::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &SpecialDragonBarTierElement::OnLevelUpgraded});
}

void SpecialDragonBarTierElement::OnLevelUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon) {
    // Each tier element hears each upgrade, and only the one whose unlock level equals the new
    // level goes on: a tier set to 10 ignores level 9 and reacts at 10.
    if (!dragon || !m_def || m_def->GetAsInt("upgradeLevelToUnlock", 0) != dragon->Level()) return;
    if (m_unlockFX) m_unlockFX->Play();
    AudioController::Play("gv_lab_tier_upgraded");
    // Locked at once rather than with the popup, to cover the delay in between.
    LockInput(true);
    // Both tiers are taken at the moment of the upgrade, so the popup shows them as they were then
    // even if the dragon changes during the delay.
    const Definition tier = m_def;
    const Definition current = dragon->specialTierDef();
    const Ref<SpecialDragonBarTierElement> self(this);
    // Not bound to the mark: should it go within the delay, the popup stays shut but the input comes back.
    RoutineRunner::DelayedCall(
        [self, tier, current] {
            if (self) {
                if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSpecialDragonTierUnlocked::PATH)) {
                    if (const auto unlocked = popup->GetComponent<PopupSpecialDragonTierUnlocked>())
                        unlocked->Init(current, tier);
                    popup->Open();
                }
            }
            LockInput(false);
        },
        UNLOCK_POPUP_DELAY, true);
}

// SpecialDragonBarSkillElement

void SpecialDragonBarSkillElement::SetDefinition(const Definition& def) {
    m_def = def;
    // A null definition clears the pictures instead of leaving the icon of an earlier skill.
    const std::shared_ptr<Sprite> icon =
        def ? Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + def->Get("icon")) : nullptr;
    for (const Ref<Image>& image : m_icons)
        if (image) image->setSprite(icon);
}

void SpecialDragonBarSkillElement::SetTooltip(UITooltip* tooltip) {
    if (!m_trigger) m_trigger = GetComponentInChildren<UITooltipTrigger>(true).get();
    if (m_trigger) m_trigger->setTooltip(tooltip);
}

void SpecialDragonBarSkillElement::OnTooltipOpen() {
    auto* tooltip = m_trigger ? dynamic_cast<SpecialDragonBarTooltip*>(m_trigger->tooltip().get()) : nullptr;
    if (!tooltip || !m_def) return;
    SetUpSideways(*m_trigger, *tooltip);
    // SetDefinition gave each picture the same icon, so the first one serves and nothing is loaded
    // again.
    const std::shared_ptr<Sprite> icon = !m_icons.empty() && m_icons.front() ? m_icons.front()->sprite() : nullptr;
    tooltip->Init(Localized(m_def->Get("tidName")), Localized(m_def->Get("tidDesc")), icon);
    tooltip->ShowUnlockLevel(m_unlockLevel);
}

void SpecialDragonBarSkillElement::OnEnable() {
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_POWER_UPGRADED>(
        {this, &SpecialDragonBarSkillElement::OnPowerUpgraded});
}

void SpecialDragonBarSkillElement::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::SPECIAL_DRAGON_POWER_UPGRADED>(
        {this, &SpecialDragonBarSkillElement::OnPowerUpgraded});
}

void SpecialDragonBarSkillElement::OnPowerUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon) {
    // The event carries only the dragon, so the element compares its own power with
    // biggestPowerDef by sku; the others drop out here.
    const Definition biggest = dragon ? dragon->biggestPowerDef() : Definition{};
    if (!biggest || !m_def || biggest->sku() != m_def->sku()) return;
    if (m_unlockFX) m_unlockFX->Play();
    AudioController::Play("gv_lab_power_upgraded");
    LockInput(true);
    // Copied so that the popup shows this power even if the element is given another one during
    // the delay.
    const Definition power = m_def;
    const Ref<SpecialDragonBarSkillElement> self(this);
    // As for a tier: the input comes back whether or not the mark is still there to open its popup.
    RoutineRunner::DelayedCall(
        [self, power] {
            if (self) {
                if (const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSpecialDragonSkillUnlocked::PATH)) {
                    if (const auto unlocked = popup->GetComponent<PopupSpecialDragonSkillUnlocked>())
                        unlocked->Init(power);
                    popup->Open();
                }
            }
            LockInput(false);
        },
        UNLOCK_POPUP_DELAY, true);
}

// SpecialDragonBar

void SpecialDragonBar::OnCreate() {
    // What the layout holds there is only for laying it out.
    if (m_content) {
        // Walks a copy of the list, since destroying a child can change the one it hangs in.
        for (SceneObject* child : std::vector(m_content->object().children())) child->DestroyNow();
    }
    m_levelElements.clear();
    m_tierElements.clear();
    m_skillElements.clear();
}

void SpecialDragonBar::OnEnable() {
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>({this, &SpecialDragonBar::OnLevelUpgraded});
}

void SpecialDragonBar::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &SpecialDragonBar::OnLevelUpgraded});
}

void SpecialDragonBar::BuildFromDragonData(const DragonDataSpecial& dragon) {
    m_maxLevel = dragon.MaxLevel();
    m_tiersDefinitions = dragon.specialTierDefsByOrder();
    m_levelTier.clear();
    // Starts at 1 because the first tier gets no element: tiers unlocked at 0, 10 and 20 give the
    // levels 10 and 20. Entry i thus belongs to definition i + 1, a shift that CreateElements
    // repeats.
    for (size_t i = 1; i < m_tiersDefinitions.size(); ++i)
        m_levelTier.push_back(m_tiersDefinitions[i]->GetAsInt("upgradeLevelToUnlock", 0));
    m_skillsDefinitions = dragon.specialPowerDefsByOrder();
    m_levelSkill.clear();
    // Each skill gets an element, so here levels and definitions share the same index.
    for (const Definition& power : m_skillsDefinitions)
        m_levelSkill.push_back(power->GetAsInt("upgradeLevelToUnlock", 0));
    m_currentLevel = dragon.Level();
    Build();
}

void SpecialDragonBar::BuildUsingDebugValues() {
    m_maxLevel = m_debugMaxLevel;
    m_levelTier = m_debugLevelTier;
    m_levelSkill = m_debugLevelSkill;
    // The debug levels have no definitions behind them; with both lists empty, CreateElements
    // assigns none.
    m_tiersDefinitions.clear();
    m_skillsDefinitions.clear();
    m_currentLevel = m_debugCurrentLevel;
    Build();
}

void SpecialDragonBar::Build() {
    Refresh();
    // Must come before ArrangeElements, which measures the first element of each pool and takes
    // the rest from there.
    CreateElements();
    ArrangeElements();
}

void SpecialDragonBar::SetLevel(int level) {
    // Changes the number and its text only; the state of the elements is set by Build and
    // AddLevel.
    m_currentLevel = level;
    Refresh();
}

void SpecialDragonBar::Refresh() {
    // The text is capped while the stored number is not: level 12 of 10 is shown as 10.
    if (m_levelText) MenuDragonInfo::FormatLevel(std::min(m_currentLevel, m_maxLevel), m_maxLevel, m_levelText.get());
}

void SpecialDragonBar::AddLevel() {
    ++m_currentLevel;
    Refresh();
    // Beyond the maximum there is no element to turn, so only the number has gone up.
    if (m_currentLevel > m_maxLevel) return;
    // Levels count from 1 and the sorted list from 0: going from level 4 to 5 turns index 4 to
    // owned. This holds while ArrangeElements has placed an element for each level.
    if (const Ptr<SpecialDragonBarElement> element = GetElementAtLevel(m_currentLevel - 1))
        element->SetState(SpecialDragonBarElement::State::OWNED);
}

Ptr<SpecialDragonBarElement> SpecialDragonBar::GetElementAtLevel(int index) const {
    // Gives null for an index outside the list, which includes any index before the first build.
    if (index < 0 || index >= static_cast<int>(m_sortedElements.size())) return nullptr;
    return m_sortedElements[index].get();
}

template <class T>
void SpecialDragonBar::Fill(std::vector<Ref<T>>& elements, const Ref<SceneObject>& source, size_t count) {
    if (!source || !m_content) return;
    // Only tops the pool up: with 10 elements and 12 asked for it makes two, with 8 asked for
    // none. Elements from earlier builds are reused, and those left over stay inactive.
    while (elements.size() < count) {
        const Ptr<SceneObject> copy = source->Instantiate(&m_content->object(), Keep::Local);
        Ptr<T> element = copy->GetComponent<T>();
        // A prefab without the component gets one, so each entry of the pool is usable.
        if (!element) element = copy->AddComponent<T>();
        elements.emplace_back(element.get());
    }
}

void SpecialDragonBar::CreateElements() {
    const size_t skills = m_levelSkill.size();
    const size_t tiers = m_levelTier.size();
    // Asks for one plain element per level, though tiers and skills take some of the levels. The
    // clamp keeps a negative maximum from turning into a huge unsigned count.
    Fill(m_levelElements, m_elementLevelPrefab, static_cast<size_t>(std::max(m_maxLevel, 0)));
    Fill(m_skillElements, m_elementSkillPrefab, skills);
    Fill(m_tierElements, m_elementTierPrefab, tiers);
    if (m_skillTooltip) m_skillTooltip->object().SetActive(false);
    // All elements are switched off here and below, and ArrangeElements switches on the ones it
    // places.
    for (const Ref<SpecialDragonBarElement>& element : m_levelElements)
        if (element) element->object().SetActive(false);
    for (size_t i = 0; i < m_tierElements.size(); ++i) {
        SpecialDragonBarTierElement* tier = m_tierElements[i].get();
        if (!tier) continue;
        // Skips the first definition, as BuildFromDragonData does, so that each element gets the
        // tier its level came from.
        if (i < tiers && i + 1 < m_tiersDefinitions.size()) tier->SetTier(m_tiersDefinitions[i + 1]);
        tier->SetTooltip(m_tierTooltip.get());
        tier->object().SetActive(false);
    }
    for (size_t i = 0; i < m_skillElements.size(); ++i) {
        SpecialDragonBarSkillElement* skill = m_skillElements[i].get();
        if (!skill) continue;
        if (i < m_skillsDefinitions.size()) skill->SetDefinition(m_skillsDefinitions[i]);
        skill->SetTooltip(m_skillTooltip.get());
        skill->object().SetActive(false);
    }
}

void SpecialDragonBar::ArrangeElements() {
    // Emptied before the early return, so a bar that cannot be laid out keeps no old order. The
    // return also keeps share from dividing by zero.
    m_sortedElements.clear();
    if (!m_content || m_maxLevel < 1) return;
    const float width = m_content->rect().width;
    const auto widthOf = [](const auto& elements) {
        // The first element speaks for its whole pool; an empty pool has no width.
        return !elements.empty() && elements.front() ? elements.front()->GetWidth() : 0.f;
    };
    const float tierWidth = widthOf(m_tierElements);
    const float skillWidth = widthOf(m_skillElements);
    const float levelWidth = widthOf(m_levelElements);
    // Where the curves are read: level 5 of 20 gives 0.25, and the last level gives 1.
    const auto share = [this](int level) { return static_cast<float>(level) / static_cast<float>(m_maxLevel); };

    float tiersRoom = 0.f;
    for (const int level : m_levelTier)
        tiersRoom += m_scaleTiersCurve.Evaluate(share(level)) * tierWidth + m_blankSpace;
    const float skillsRoom = static_cast<float>(m_levelSkill.size()) * (skillWidth + m_blankSpace);
    // The levels left for plain elements, which share the width that tiers and skills do not use.
    const int plain = m_maxLevel - static_cast<int>(m_levelSkill.size()) - static_cast<int>(m_levelTier.size());
    // The horizontal stretch that makes the row fill the content. With width 1000, blank space 10,
    // one unscaled tier of 100, two skills of 50 and 10 levels, 7 are plain: (1000 - 110 - 120 -
    // 70) / 7 is 100 each, so an element 20 wide gets a scale of 5. Without plain levels, or
    // without their width, the scale stays 1 and the row may not fill the content.
    const float fx = plain > 0 && levelWidth > 0.f
                         ? (width - tiersRoom - skillsRoom - m_blankSpace * plain) / plain / levelWidth
                         : 1.f;

    size_t nextTier = 0, nextSkill = 0, nextLevel = 0;
    // The left edge in the content's own coordinates: width 1000 with a pivot of 0.5 starts at
    // -500.
    float cursor = -width * m_content->pivot().x;
    for (int level = 1; level <= m_maxLevel; ++level) {
        SpecialDragonBarElement* element = nullptr;
        float scale = 1.f;
        float elementWidth = 0.f;
        // Tiers are asked first, so a level listed as both gets a tier element. Elements are
        // handed out in pool order, so the definitions must come in rising order of unlock level
        // for each to land on its own level.
        if (std::ranges::find(m_levelTier, level) != m_levelTier.end() && nextTier < m_tierElements.size()) {
            SpecialDragonBarTierElement* tier = m_tierElements[nextTier++].get();
            scale = m_scaleTiersCurve.Evaluate(share(level));
            tier->SetGlobalScale(scale, scale);
            element = tier;
            elementWidth = tierWidth;
        } else if (std::ranges::find(m_levelSkill, level) != m_levelSkill.end() && nextSkill < m_skillElements.size()) {
            SpecialDragonBarSkillElement* skill = m_skillElements[nextSkill++].get();
            skill->SetLocalScale(1.f, 1.f);
            element = skill;
            elementWidth = skillWidth;
        } else if (nextLevel < m_levelElements.size()) {
            element = m_levelElements[nextLevel++].get();
            element->SetLocalScale(fx, m_scaleLevelsCurve.Evaluate(share(level)));
            // Only the horizontal stretch counts towards the room taken; the height from the curve
            // does not move the cursor.
            scale = fx;
            elementWidth = levelWidth;
        }
        if (!element) continue;
        element->SetUnlockLevel(level);
        const float taken = scale * elementWidth + m_blankSpace;
        // Half the room is added before placing and half after, which centers the element in its
        // share: from -500 with 110 taken, it sits at -445 and the next share starts at -390.
        cursor += taken * 0.5f;
        element->SetPos(cursor + element->GetOffset().x,
                        m_positionLevelsCurve.Evaluate(share(level)) * m_positionCurveScale);
        cursor += taken * 0.5f;
        element->object().SetActive(true);
        // The current level itself counts as owned: at level 5, elements 1 to 5 are owned and 6 is
        // locked.
        element->SetState(level <= m_currentLevel ? SpecialDragonBarElement::State::OWNED
                                                  : SpecialDragonBarElement::State::LOCKED);
        m_sortedElements.emplace_back(element);
    }
}

}  // namespace game
