/*
 * Draws a classic dragon's growth as a slider with a level text, a mark for each inner level and
 * one for each skin that has an unlock level. DragonXPBar::Refresh sets the slider first, then the
 * text, and then InitSeparators places the marks, which depend on the slider's value. A mark
 * listens to the slider itself, so its look follows the value without another refresh of the bar.
 * Marks are copied from templates, kept in two pools and switched on or off as the dragon changes.
 * Levels in the progression count from zero, while the text counts from one.
 */
#include "game/menus/info/DragonXPBar.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/GameSettings.h"
#include "game/china/features/KPXModify.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/info/DragonTooltips.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/DragonProgression.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UITooltip.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {

DESCRIBE(DragonXPBarSeparator, m_activeObj, m_inactiveObj, m_delta, m_slider)
DESCRIBE(DragonXPBarSkinMarker, m_skinSku, OnTooltipOpen)
DESCRIBE(DragonXPBar, m_linear, m_xpBar, m_auxBar, m_showHide, m_levelText, m_barSeparatorTemplate,
         m_barSeparatorsParent, m_disguiseMarkerTemplate, m_levelToolTip, m_nextDragonGroup, m_nextDragonAvatar)

namespace {

// False as well when there is no user or no wardrobe, so callers need no check of their own.
bool IsOwnedSkin(std::string_view sku) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user && user->wardrobe() && user->wardrobe()->GetSkinState(sku) == SkinState::OWNED;
}

}  // namespace

// DragonXPBarSeparator

void DragonXPBarSeparator::AttachToSlider(Slider* slider, float delta) {
    // The handler moves only when the slider changes. InitSeparators attaches the skin markers
    // again on each refresh, and without this test a marker would add its handler to the same
    // slider each time.
    if (slider != m_slider.get()) {
        if (m_slider) m_slider->onValueChanged().Remove({this, &DragonXPBarSeparator::OnValueChanged});
        m_slider = slider;
        if (slider) slider->onValueChanged().Add({this, &DragonXPBarSeparator::OnValueChanged});
    }
    SetDelta(delta);
}

void DragonXPBarSeparator::SetDelta(float delta) {
    m_delta = delta;
    Refresh();
}

void DragonXPBarSeparator::OnDestroy() {
    if (m_slider) m_slider->onValueChanged().Remove({this, &DragonXPBarSeparator::OnValueChanged});
}

bool DragonXPBarSeparator::Reached() const {
    // Equality counts as reached: a mark at 0.5 takes its active look when the value is exactly
    // 0.5. Without a slider nothing is reached.
    return m_slider && m_slider->normalizedValue() >= m_delta;
}

void DragonXPBarSeparator::Refresh() {
    // With no slider there is nothing to compare with, so both looks go off instead of one of them
    // staying from before.
    if (!m_slider) {
        if (m_activeObj) m_activeObj->SetActive(false);
        if (m_inactiveObj) m_inactiveObj->SetActive(false);
        return;
    }
    // Both anchors take the same x, so the mark stands at that share of its parent's width: a
    // delta of 0.25 puts it a quarter of the way along.
    if (const Ptr<RectTransform> rect = GetComponent<RectTransform>()) rect->SetAnchors({m_delta, 0.f}, {m_delta, 1.f});
    if (m_activeObj) m_activeObj->SetActive(Reached());
    if (m_inactiveObj) m_inactiveObj->SetActive(!Reached());
}

// Does not redraw. InitSeparators calls it before AttachToSlider, whose refresh then tests
// ownership of the new skin and not of the former one.
void DragonXPBarSkinMarker::setSkin(Definition definition) {
    m_definition = std::move(definition);
    m_skinSku = m_definition ? m_definition->sku() : std::string();
}

void DragonXPBarSkinMarker::Refresh() {
    // The base call places the mark and picks a look by the slider alone. The look is chosen again
    // below because an owned skin counts as reached even while the bar is short of its level.
    DragonXPBarSeparator::Refresh();
    if (!m_slider) return;
    const bool reached = Reached() || IsOwnedSkin(m_skinSku);
    if (m_activeObj) m_activeObj->SetActive(reached);
    if (m_inactiveObj) m_inactiveObj->SetActive(!reached);
}

void DragonXPBarSkinMarker::OnTooltipOpen() {
    const Ptr<UITooltipTrigger> trigger = GetComponentInChildren<UITooltipTrigger>(true);
    auto* const found = trigger ? dynamic_cast<MenuDragonLevelTooltip*>(trigger->tooltip().get()) : nullptr;
    if (!found) return;
    MenuDragonLevelTooltip& tooltip = *found;
    using Direction = UITooltipMultidirectional::ShowDirection;
    const RectTransform& anchor = trigger->anchor() ? *trigger->anchor() : trigger->rectTransform();
    const Direction direction = tooltip.CalculateBestDirection(
        anchor.position(), UITooltipMultidirectional::BestDirectionOptions::HORIZONTAL_ONLY);
    Vec2 offset = trigger->offset();
    // The sign is put on the absolute value, so opening the tooltip again does not flip it: an x
    // of 40 becomes -40 towards the left, and that stored -40 becomes 40 towards the right.
    offset.x = direction == Direction::LEFT ? -std::abs(offset.x) : std::abs(offset.x);
    trigger->setOffset(offset);
    tooltip.SetupDirection(direction);
    tooltip.Init(m_definition);
}

// DragonXPBar

void DragonXPBar::OnCreate() {
    ResizeSeparatorsPool(SEPARATORS_POOL_SIZE);
}

void DragonXPBar::ResizeSeparatorsPool(int capacity) {
    // The pool only grows: a smaller capacity removes nothing, and without a template no copies
    // are made.
    if (!m_barSeparatorTemplate || static_cast<int>(m_barSeparators.size()) >= capacity) return;
    SceneObject& parent = m_barSeparatorsParent ? m_barSeparatorsParent->object()
                          : m_xpBar             ? m_xpBar->object()
                                                : object();
    while (static_cast<int>(m_barSeparators.size()) < capacity) {
        const Ptr<SceneObject> copy = m_barSeparatorTemplate->Instantiate(&parent, Keep::Local);
        copy->setSiblingIndex(0);
        Ptr<DragonXPBarSeparator> separator = copy->GetComponent<DragonXPBarSeparator>();
        if (!separator) separator = copy->AddComponent<DragonXPBarSeparator>();
        separator->AttachToSlider(m_xpBar, 0.f);
        // Copies start hidden at delta 0; InitSeparators switches on the ones the dragon needs.
        copy->SetActive(false);
        m_barSeparators.emplace_back(separator.get());
    }
}

void DragonXPBar::Refresh(std::string_view sku, float delaySeconds) {
    const auto dragon = DragonManager::GetDragonData(sku);
    const auto classic = std::dynamic_pointer_cast<DragonDataClassic>(std::shared_ptr<IDragonData>(dragon));
    // Switched on before the delay is considered, since activeAndEnabled() cannot hold for an
    // object that is off. An unknown sku or a dragon of another kind hides the bar.
    object().SetActive(classic != nullptr);
    if (!classic) return;
    if (delaySeconds > 0.f && activeAndEnabled()) {
        // The dragon is looked up again when the delay ends, so the bar shows its state at that
        // moment. The sku is copied because the text behind the view may be gone by then.
        CallAfter("Refresh", delaySeconds, {this, [this, sku = std::string(sku)] {
                                                const auto later = std::dynamic_pointer_cast<DragonDataClassic>(
                                                    std::shared_ptr<IDragonData>(DragonManager::GetDragonData(sku)));
                                                if (later) Refresh(*later);
                                            }});
        return;
    }
    Refresh(*classic);
}

float DragonXPBar::ValueFor(const DragonDataClassic& data) const {
    const DragonProgression& progression = *data.progression();
    const int last = progression.maxLevel();
    // A dragon with no level to gain has a full bar, and the share below is never a division by
    // zero.
    if (last <= 0) return 1.f;
    // In linear mode each level takes the same width, whatever experience it costs. With a last
    // level of 10, level 3 and half of the next one done, 3 * 0.1 + 0.1 * 0.5 gives 0.35.
    if (m_linear) {
        const float share = 1.f / static_cast<float>(last);
        return Math::Clamp01(progression.level() * share + share * progression.progressCurrentLevel());
    }
    return Math::Clamp01(progression.progressByXp());
}

void DragonXPBar::Refresh(const DragonDataClassic& data) {
    m_dragonData = std::static_pointer_cast<const DragonDataClassic>(data.shared_from_this());
    const DragonProgression& progression = *data.progression();
    if (m_xpBar) {
        // The range is set before the value, and the value before InitSeparators, which compares
        // it with the skins' places.
        m_xpBar->setMinValue(0.f);
        m_xpBar->setMaxValue(1.f);
        m_xpBar->setValue(ValueFor(data));
    }
    RefreshLevelText(progression.level(), progression.maxLevel(), false);
    InitSeparators(&data);
    if (!m_nextDragonGroup) return;
    // The next dragon follows DragonManager's current one, which need not be the dragon this bar
    // shows.
    const auto current = DragonManager::CurrentDragon();
    const auto next = current ? DragonManager::GetNextDragonData(current->sku()) : nullptr;
    const bool disabled = next && KPXModify::needDisableNextDragon(next->sku());
    const bool shown = next && !disabled;
    m_nextDragonGroup->SetActive(shown);
    if (shown && m_nextDragonAvatar) {
        const Definition skin =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, next->disguise());
        m_nextDragonAvatar->setIsVisible(true);
        if (skin) m_nextDragonAvatar->LoadAsync(skin->Get("icon"));
    }
}

void DragonXPBar::RefreshLevelText(int currentLevel, int maxLevel, bool animate) {
    if (!m_levelText) return;
    // Both numbers move up by one: level 0 with a last level of 9 reads as 1 of 10.
    MenuDragonInfo::FormatLevel(currentLevel + 1, maxLevel + 1, m_levelText.get());
    if (!animate) return;
    Transform& text = m_levelText->transform();
    // Two yoyo loops of 0.15 s take the text to a scale of 1.5 and back to the one it started
    // from.
    Tween::To(
        &text, [&text] { return text.localScale(); }, [&text](Vec3 s) { text.setLocalScale(s); }, Vec3::one * 1.5f,
        0.15f)
        .Loops(2, TweenLoop::Yoyo);
}

void DragonXPBar::InitSeparators(const DragonDataClassic* data) {
    // Null hides the marks but keeps both pools, so the next dragon can use them again.
    if (!data) {
        for (const auto& separator : m_barSeparators)
            if (separator) separator->object().SetActive(false);
        for (const DisguiseInfo& info : m_disguises)
            if (info.barMarker) info.barMarker->object().SetActive(false);
        return;
    }
    const DragonProgression& progression = *data->progression();
    // Counts level 0 too, and only the levels between the two ends get a mark. With a last level
    // of 9, n is 10, levels 1 to 8 are marked, and the other two of a pool of 10 are hidden.
    const int n = progression.maxLevel() + 1;
    // At least 1, so that a last level of 0 does not put a zero under the divisions below.
    const float last = static_cast<float>(std::max(1, n - 1));
    if (m_barSeparatorTemplate) {
        ResizeSeparatorsPool(std::max(n - 2, SEPARATORS_POOL_SIZE));
        for (int level = 1; level - 1 < static_cast<int>(m_barSeparators.size()); ++level) {
            DragonXPBarSeparator* separator = m_barSeparators[level - 1].get();
            if (!separator) continue;
            const bool used = level < n - 1;
            separator->object().SetActive(used);
            if (!used) continue;
            // In linear mode level 3 of 9 stands at 0.333. Otherwise its place is its own entry in
            // levelsXP() over the last entry.
            const float delta = m_linear ? level / last : progression.levelsXP()[level] / progression.levelsXP().back();
            separator->SetDelta(delta);
        }
    }
    if (!m_disguiseMarkerTemplate) return;
    std::vector<Definition> skins = Wardrobe::GetSkinsOf(data->sku());
    // A stable sort keeps skins with the same unlock level in the order Wardrobe gave them.
    std::ranges::stable_sort(skins, {}, [](const Definition& skin) { return skin->GetAsInt("unlockLevel", 0); });
    size_t used = 0;
    SceneObject& parent = m_barSeparatorsParent ? m_barSeparatorsParent->object()
                          : m_xpBar             ? m_xpBar->object()
                                                : object();
    const float value = m_xpBar ? m_xpBar->normalizedValue() : 0.f;
    for (const Definition& skin : skins) {
        const int unlockLevel = skin->GetAsInt("unlockLevel", 0);
        // Skins without a positive unlock level get no mark and take no entry.
        if (unlockLevel <= 0) continue;
        // Entries are reused in order, together with their markers. The reference is taken after
        // the vector has grown, because growing may move its entries.
        if (used == m_disguises.size()) m_disguises.emplace_back();
        DisguiseInfo& info = m_disguises[used++];
        info.def = skin;
        info.delta = unlockLevel / last;
        info.unlocked = IsOwnedSkin(skin->sku()) || info.delta <= value;
        if (!info.barMarker) {
            const Ptr<SceneObject> copy = m_disguiseMarkerTemplate->Instantiate(&parent, Keep::Local);
            Ptr<DragonXPBarSkinMarker> marker = copy->GetComponent<DragonXPBarSkinMarker>();
            if (!marker) marker = copy->AddComponent<DragonXPBarSkinMarker>();
            if (const Ptr<UITooltipTrigger> trigger = copy->GetComponentInChildren<UITooltipTrigger>(true);
                trigger && m_levelToolTip)
                trigger->setTooltip(m_levelToolTip.get());
            info.barMarker = marker.get();
        }
        info.barMarker->setSkin(skin);
        info.barMarker->object().SetActive(true);
        info.barMarker->AttachToSlider(m_xpBar, info.delta);
    }
    // Entries left from a dragon with more skins stay in the vector with an empty def, so a reader
    // of disguises() must test def before using an entry.
    for (size_t i = used; i < m_disguises.size(); ++i) {
        m_disguises[i].def = {};
        if (m_disguises[i].barMarker) m_disguises[i].barMarker->object().SetActive(false);
    }
}

}  // namespace game
