/*
 * Runs the popups around a bonus level: the offer of blessings, the countdown and the results. The
 * offer reads its blessings from the BonusController's config, keeps the picked sku in m_blessing
 * and sends it out as BONUS_BLESSING_CHOOSED when it closes, so a choice has to be stored before
 * the popup is dismissed. The countdown is one routine that leads up to BONUS_LEVEL_START and is
 * dropped if the game ends first. The results take their stars from the same config, or a fail
 * reason from the controller, when their popup opens.
 */
#include "game/bosses/bonus/BonusPopups.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/profile/PersistenceFacade.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/ComposedText.h"

namespace game {

DESCRIBE(PopupBonusBlessings, m_purchaseBlessing, m_priceLabel, m_titleLabel, m_descLabel, m_icons, GoWithout)
DESCRIBE(PopupBonusCountdown, m_text, m_audioCountdown, m_audioGo)
DESCRIBE(PopupResultsBonus, m_resultsType, m_blueStarsCounter, m_highScoreText, m_reasonText, m_tick,
         OnCompleteBlueStarRotation, OnBackToMenuButton)

namespace {

std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

/// Halves to even, as the offer rounds its shares.
long RoundHalfEven(double value) {
    // Follows the current floating-point rounding mode, which by default takes 12.5 to 12 and 13.5
    // to 14.
    return std::lrint(value);
}

std::string PriceText(const BonusConfig::Blessing& blessing) {
    switch (blessing.currencyType) {
        case BonusConfig::CurrencyType::Hard:
            return UIConstants::GetSpriteTag("icon_pc") + " " + std::to_string(blessing.price);
        case BonusConfig::CurrencyType::Soft:
            return UIConstants::GetSpriteTag("icon_sc") + " " + std::to_string(blessing.price);
        // Blessings paid with a rewarded ad and those with no currency both land here and read as
        // free.
        default: return Localize("TID_GEN_FREE");
    }
}

// Gives the number put into a blessing's description. Boost and Speed become whole percentages
// when the dragon's figures allow it; otherwise the raw powerupValue is printed.
std::string DescriptionParameter(const BonusConfig::Blessing& blessing) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    switch (blessing.type) {
        case BonusConfig::BlessingType::Boost:
            // The boost is shown as a share of the dragon's full energy: a value of 30 with an
            // energyMax of 120 reads 25. The test on energyMax also keeps the division away from
            // zero.
            if (player && player->energyMax() > 0.f)
                return std::to_string(RoundHalfEven(blessing.powerupValue / player->energyMax() * 100.0));
            break;
        case BonusConfig::BlessingType::Speed:
            if (const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr) {
                // The force is read just below, so it is worked out anew first.
                motion->RecalculateDragonForce();
                const double force = motion->dragonForce();
                const double friction = motion->dragonFricction();
                const double mass = motion->dragonMass();
                if (force > 0.0 && friction > 0.0 && mass > 0.0) {
                    // Speed here is force / friction / mass. With force 200, friction 2, mass 10
                    // and a value of 15, the base is 10 and faster is 230 / 2 / 10 * 100 = 1150;
                    // 1150 / 10 - 100 gives 15.
                    const double faster = (force + force * blessing.powerupValue / 100.0) / friction / mass * 100.0;
                    return std::to_string(RoundHalfEven(faster / (force / friction / mass)) - 100);
                }
            }
            break;
        default: break;
    }
    return fmt::format("{}", blessing.powerupValue);
}

}  // namespace

// The blessing offer.

void PopupBonusBlessings::OnCreate() {
    m_popupController = GetComponent<PopupController>();
    if (!m_popupController) return;
    m_popupController->OnOpen.Add({this, &PopupBonusBlessings::OnOpen});
    m_popupController->OnClose.Add({this, &PopupBonusBlessings::OnClose});
}

void PopupBonusBlessings::OnOpen(PopupController*) {
    const Ptr<BonusController> controller = BonusController::Find();
    // A borrowed pointer into the controller's config. It stays null without a controller, and
    // then Refresh hides the slots and Purchase closes the offer with no blessing.
    m_config = controller ? &controller->GetConfig() : nullptr;
    // Both skus are emptied so that a choice from an earlier opening can't be sent again by
    // OnClose.
    m_blessing.clear();
    m_blessingRewardedAd.clear();
    Refresh();
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->PauseGame(true, true);
}

void PopupBonusBlessings::Refresh() {
    const size_t offered = m_config ? m_config->m_blessings.size() : 0;
    if (offered > m_priceLabel.size()) {
        Log::Warning("The bonus challenge offers {} blessings, and the offer has room for {}", offered,
                     m_priceLabel.size());
    }
    // The price labels set the number of slots, and index i means the same slot in all the lists.
    // The other lists may be shorter or hold empty references, so each is checked on its own. With
    // 4 blessings and 3 labels the fourth blessing is left out.
    for (size_t i = 0; i < m_priceLabel.size(); ++i) {
        const BonusConfig::Blessing* blessing = i < offered ? &m_config->m_blessings[i] : nullptr;
        // A slot without a blessing is not shown.
        if (i < m_purchaseBlessing.size() && m_purchaseBlessing[i]) {
            Button& button = *m_purchaseBlessing[i];
            button.object().SetActive(blessing != nullptr);
            // Refresh can run more than once, and without this a button would gather handlers and
            // one click would call Purchase several times.
            button.onClick().Clear();
            // The handler keeps its own copy of the sku, and Purchase looks the blessing up again,
            // so nothing from this loop has to outlive it.
            if (blessing) button.onClick().Add({this, [this, sku = blessing->sku] { Purchase(sku); }});
        }
        if (!blessing) continue;
        if (m_priceLabel[i]) m_priceLabel[i]->setText(PriceText(*blessing));
        if (i < m_titleLabel.size() && m_titleLabel[i]) m_titleLabel[i]->setText(Localize(blessing->tidName));
        if (i < m_descLabel.size() && m_descLabel[i])
            m_descLabel[i]->setText(Localize(blessing->tidDesc, {DescriptionParameter(*blessing)}));
        if (i < m_icons.size() && m_icons[i] && !blessing->icon.empty())
            m_icons[i]->setSprite(Resources::Load<Sprite>(UIConstants::POWER_ICONS_PATH() + blessing->icon));
    }
}

// Starts the payment that fits the blessing. The popup closes only once a choice is made, so a
// payment that doesn't go through leaves the offer open.
void PopupBonusBlessings::Purchase(const std::string& sku) {
    const BonusConfig::Blessing* blessing = m_config ? m_config->GetBlessingBySku(sku) : nullptr;
    // Covers a missing config as well as a sku the config doesn't know; the popup closes as if no
    // blessing had been taken.
    if (!blessing) {
        m_blessing.clear();
        if (m_popupController) m_popupController->Dismiss();
        return;
    }
    switch (blessing->currencyType) {
        case BonusConfig::CurrencyType::Hard:
        case BonusConfig::CurrencyType::Soft: {
            const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BLESSING");
            // The handler is added before Begin so that a purchase settled at once isn't missed.
            // It asks for a save before Choose closes the popup.
            flow->OnSuccess.Add({this, [this, sku](ResourcesFlow&) {
                                     PersistenceFacade::instance()->Save_Request();
                                     Choose(sku);
                                 }});
            const Currency currency =
                blessing->currencyType == BonusConfig::CurrencyType::Hard ? Currency::HARD : Currency::SOFT;
            flow->Begin(blessing->price, currency, EEconomyGroup::BONUS_LEVEL_BLESSINGS, {}, true);
            break;
        }
        case BonusConfig::CurrencyType::RewardedAd:
            // The ad's callback brings only a bool, so the sku waits here until
            // OnVideoRewardCallback picks it up.
            m_blessingRewardedAd = sku;
            PopupAdBlocker::LaunchAd(true, EAdPurpose::BLESSING, {this, &PopupBonusBlessings::OnVideoRewardCallback});
            break;
        case BonusConfig::CurrencyType::None: Choose(sku); break;
    }
}

void PopupBonusBlessings::OnVideoRewardCallback(bool done) {
    // An ad that wasn't completed changes nothing: the popup stays up and another blessing can be
    // picked.
    if (done) Choose(m_blessingRewardedAd);
}

void PopupBonusBlessings::Choose(const std::string& sku) {
    // Stored before the dismissal because OnClose reads m_blessing.
    m_blessing = sku;
    if (m_popupController) m_popupController->Dismiss();
}

void PopupBonusBlessings::GoWithout() {
    m_blessing.clear();
    if (m_popupController) m_popupController->Dismiss();
}

// Each way out of the offer ends here, with or without a blessing; an empty sku tells listeners
// that none was taken. The choice goes out before the run is let go, mirroring the pause taken in
// OnOpen.
void PopupBonusBlessings::OnClose(PopupController*) {
    Messenger::Broadcast<MessengerEvents::BONUS_BLESSING_CHOOSED>(m_blessing);
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->PauseGame(false, true);
}

// The countdown.

void PopupBonusCountdown::OnCreate() {
    m_popupController = GetComponent<PopupController>();
}

// The count starts over each time the popup is enabled, and GAME_ENDED is listened to only from
// here until OnDisable or the end of the game.
void PopupBonusCountdown::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    StartRoutine(StartSequence());
}

void PopupBonusCountdown::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    StopAllRoutines();
}

void PopupBonusCountdown::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) OnGameEnded();
}

// Stopping the routine first keeps BONUS_LEVEL_START from going out for a run that has ended
// during the count.
void PopupBonusCountdown::OnGameEnded() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    StopAllRoutines();
    if (m_sequenceStarted && m_popupController) m_popupController->Dismiss();
}

// Expects the text as Hide leaves it, clear and at size 0. The fade takes 0.25 s and the growth
// 0.5 s, so both are done within the second StartSequence waits.
void PopupBonusCountdown::Show(std::string_view text, float size) {
    if (!m_text) return;
    m_text->setText(text);
    m_fade = Tweens::Fade(m_text, 1.f, 0.25f);
    m_grow = Tweens::Property(m_text, &Text::fontSize, &Text::setFontSize, size, 0.5f);
}

void PopupBonusCountdown::Hide() {
    // The tweens are killed first, or they would go on writing alpha and font size over the values
    // set below.
    m_fade.Kill();
    m_grow.Kill();
    if (!m_text) return;
    Color color = m_text->color();
    color.a = 0.f;
    m_text->setColor(color);
    m_text->setFontSize(0.f);
}

// Each of the three numbers takes a second and a frame, and the go text another second, so the
// level starts a little over 4 s in and the popup closes about half a second later. The frame
// after each Hide lets the cleared text stand before the next one grows.
Routine PopupBonusCountdown::StartSequence() {
    m_sequenceStarted = true;
    Hide();
    co_await NextFrame();
    for (const std::string_view number : {"3", "2", "1"}) {
        Show(number, FONT_MAX_SIZE);
        AudioController::Play(m_audioCountdown);
        co_await Seconds(1.f);
        Hide();
        co_await NextFrame();
    }
    Show(Localize("TID_BONUS_LEVEL_GO"), FONT_GO_MAX_SIZE);
    AudioController::Play(m_audioGo);
    co_await Seconds(1.f);
    m_fade = Tweens::Fade(m_text, 0.f, 0.5f);
    // Sent while the go text is still fading, so the level is already under way during the popup's
    // last half second.
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_START>();
    co_await Seconds(0.5f);
    co_await NextFrame();
    if (m_popupController) m_popupController->Dismiss();
}

// The results.

void PopupResultsBonus::OnCreate() {
    m_popup = GetComponent<PopupController>();
    if (m_popup) m_popup->OnOpen.Add({this, [this](PopupController*) { Refresh(); }});
    if (m_tick) m_tick->SetActive(false);
}

void PopupResultsBonus::OnDestroy() {
    // Keeps IncreaseCounter from resuming on a component that is gone.
    StopAllRoutines();
}

void PopupResultsBonus::Refresh() {
    const Ptr<BonusController> controller = BonusController::Find();
    // A defeat shows only its reason and leaves the star fields alone. A reason outside these
    // three, or no controller, hides the line instead of showing an empty one.
    if (m_resultsType != ResultsType::Victory) {
        const std::string reason = controller ? controller->failReason() : std::string();
        const std::string tid = reason == "ghost"     ? "TID_BONUS_DEFEAT_REASON_GHOST"
                                : reason == "timeout" ? "TID_BONUS_DEFEAT_REASON_TIMEOUT"
                                : reason == "dead"    ? "TID_BONUS_DEFEAT_REASON_DEAD"
                                                      : "";
        if (m_reasonText) {
            m_reasonText->object().SetActive(!tid.empty());
            if (!tid.empty()) ComposedText::Show(*m_reasonText, [tid] { return Localize(tid); });
        }
        return;
    }
    if (!controller) return;
    const BonusConfig& config = controller->GetConfig();
    m_earnedStars = config.m_earnedStars;
    m_totalStars = config.m_totalStars;
    // Starts at zero because IncreaseCounter counts up from 1; with no stars earned the routine
    // isn't started and this text stays.
    if (m_blueStarsCounter) m_blueStarsCounter->setText(fmt::format("0/{}", m_totalStars));
    // A text id, so that a change of language while the popup is on show writes the line anew.
    std::string message;
    // The first match wins, so a full score that is also a high score reads as perfect. With 40 of
    // 50 stars the line is the high score one if it is a record, and the well done one if not. No
    // stars and no record leave the line blank.
    if (m_earnedStars >= m_totalStars) {
        message = "TID_BONUS_LEVEL_PERFECT";
        m_isPerfect = true;
    } else if (config.m_isHighScore) {
        message = "TID_BONUS_LEVEL_HIGHSCORE";
    } else if (m_earnedStars > 0) {
        message = "TID_BONUS_LEVEL_WELLDONE";
    }
    if (m_highScoreText) {
        ComposedText::Show(*m_highScoreText, [message] { return message.empty() ? std::string() : Localize(message); });
    }
    if (m_earnedStars > 0) StartRoutine(IncreaseCounter());
}

Routine PopupResultsBonus::IncreaseCounter() {
    for (int n = 1; n <= m_earnedStars; ++n) {
        if (m_blueStarsCounter) m_blueStarsCounter->setText(fmt::format("{}/{}", n, m_totalStars));
        // One step per star, so 40 stars take about a second.
        co_await RealSeconds(0.025f);
    }
}

void PopupResultsBonus::OnCompleteBlueStarRotation() {
    // The tick is hidden in OnCreate and appears only after the star's turn, and only when Refresh
    // found a full score.
    if (m_isPerfect && m_tick) m_tick->SetActive(true);
}

void PopupResultsBonus::OnBackToMenuButton() {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->GoToMenu();
    if (m_popup) m_popup->Dismiss();
}

}  // namespace game
