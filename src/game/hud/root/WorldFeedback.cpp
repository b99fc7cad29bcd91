#include "game/hud/root/WorldFeedback.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/SceneController.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"

namespace game {

DESCRIBE(ScoreFeedback::ScoreThreshold, maxScore, colorRange, fontScaleRange)
DESCRIBE(ScoreFeedback, m_thresholds)
DESCRIBE(WorldFeedbackController, m_delay, OnAnimFinished)
DESCRIBE(CoinsFeedbackController, m_particleRange, m_rewardRange, m_audio, m_ps)
DESCRIBE(WorldFeedbackSpawner, m_scoreFeedbackTemplate, m_coinsFeedbackTemplate, m_killFeedbackTemplate,
         m_flockBonusFeedbackTemplate, m_escapedFeedbackTemplate, m_scoreFeedbackContainer, m_killFeedbackContainer,
         m_escapeFeedbackContainer, m_scoreFeedbackMax, m_coinsFeedbackMax, m_killFeedbackMax, m_flockBonusFeedbackMax,
         m_escapedFeedbackMax)

// The score's number.

void ScoreFeedback::OnCreate() {
    std::ranges::stable_sort(m_thresholds, std::less(), &ScoreThreshold::maxScore);
    m_text = GetComponent<Text>();
    m_baseFontSize = m_text ? m_text->fontSize() : 0.f;
}

void ScoreFeedback::SetScore(int score) {
    if (!m_dragonScaleCached) {
        if (const Shared<IDragonData> dragon = DragonManager::CurrentDragon()) {
            m_dragonScaleFactor = dragon->def() ? dragon->def()->GetAsFloat("scoreTextThresholdMultiplier", 1.f) : 1.f;
            m_dragonScaleCached = true;
        }
    }
    if (!m_text) return;
    m_text->setText(score > 0 ? "+" + StringUtils::FormatNumber(score) : StringUtils::FormatNumber(score));
    if (m_thresholds.empty()) return;
    const auto s = static_cast<int>(static_cast<float>(score) / m_dragonScaleFactor);
    size_t index = m_thresholds.size() - 1;
    for (size_t i = 0; i < m_thresholds.size(); ++i) {
        if (m_thresholds[i].maxScore > s) {
            index = i;
            break;
        }
    }
    const ScoreThreshold& threshold = m_thresholds[index];
    const float lower = index > 0 ? static_cast<float>(m_thresholds[index - 1].maxScore) : 0.f;
    const auto upper = static_cast<float>(threshold.maxScore);
    const float t = static_cast<float>(s) < upper ? Math::InverseLerp(lower, upper, static_cast<float>(s)) : 1.f;
    m_text->setColor(threshold.colorRange.Evaluate(t));
    m_text->setFontSize(m_baseFontSize * threshold.fontScaleRange.Lerp(t));
}

// A text over the world.

void WorldFeedbackController::OnCreate() {
    m_anim = GetComponent<Animator>();
    m_text = GetComponentInChildren<Text>(true);
    m_rect = RectTransform::Of(object());
}

void WorldFeedbackController::Init(const std::string& text, Vec3 worldPosition) {
    if (m_text) m_text->setText(text);
    Init(worldPosition);
}

void WorldFeedbackController::Init(Vec3 worldPosition) {
    m_targetWorldPos = worldPosition;
    if (m_rect) m_rect->SetAnchors({-1.f, -1.f}, {-1.f, -1.f});
    object().SetActive(false);
}

void WorldFeedbackController::Spawn() {
    object().SetActive(true);
    m_delayTimer = m_delay;
}

void WorldFeedbackController::OnAfterFrame() {
    if (m_delayTimer > 0.f) {
        m_delayTimer -= Time::Delta();
        if (m_delayTimer > 0.f) return;
        Place();
        if (m_anim) m_anim->SetTrigger("start");
        object().setSiblingIndex(std::numeric_limits<int>::max());
        return;
    }
    Place();
}

void WorldFeedbackController::Place() {
    if (!m_camera) m_camera = SceneController::GetMainCameraForCurrentScene();
    Vec2 point{0.5f, 0.5f};
    if (m_camera && m_targetWorldPos != Vec3()) {
        const Vec3 viewport = m_camera->WorldToViewportPoint(m_targetWorldPos);
        point = {viewport.x, viewport.y};
    }
    if (m_rect) m_rect->SetAnchors(point, point);
}

void WorldFeedbackController::OnAnimFinished() {
    object().SetActive(false);
}

// The spawner.

void WorldFeedbackSpawner::OnCreate() {
    m_particlesFeedbackEnabled = FeatureSettingsManager::IsParticlesFeedbackEnabled();
    if (m_offsets.empty()) {
        for (int i = 0; i < OFFSETS_MAX; ++i) {
            const Vec2 offset = Random::InsideUnitCircle() * 1.6f;
            m_offsets.emplace_back(offset.x, offset.y, 0.f);
        }
    }
}

void WorldFeedbackSpawner::OnStart() {
    if (!m_particlesFeedbackEnabled) return;
    m_cacheWatchStart = Time::Real();
    BuildCache(ECacheTypes::Score, m_scoreFeedbackTemplate, m_scoreFeedbackContainer, m_scoreFeedbackMax);
    // The coins burst in the world, where the reward was earned.
    BuildCache(ECacheTypes::Coins, m_coinsFeedbackTemplate, nullptr, m_coinsFeedbackMax);
    BuildCache(ECacheTypes::Kill, m_killFeedbackTemplate, m_killFeedbackContainer, m_killFeedbackMax);
    BuildCache(ECacheTypes::FlockBonus, m_flockBonusFeedbackTemplate, m_scoreFeedbackContainer,
               m_flockBonusFeedbackMax);
    BuildCache(ECacheTypes::Escaped, m_escapedFeedbackTemplate, m_escapeFeedbackContainer, m_escapedFeedbackMax);
}

void WorldFeedbackSpawner::BuildCache(ECacheTypes type, const std::string& path, const Ref<SceneObject>& container,
                                      int size) {
    const Ptr<SceneObject> source = path.empty() ? nullptr : Resources::LoadTemplate(path);
    if (!source) return;
    std::vector<CacheItem>& cache = m_caches[static_cast<size_t>(type)];
    const bool inWorld = type == ECacheTypes::Coins;
    SceneObject* parent = inWorld ? nullptr : container ? container.get() : &object();
    for (int i = 0; i < size; ++i) {
        const Ptr<SceneObject> copy = source->Instantiate(parent);
        copy->SetActive(false);
        cache.push_back({0, copy, copy->GetComponent<WorldFeedbackController>(), copy->GetComponent<ScoreFeedback>(),
                         copy->GetComponent<CoinsFeedbackController>()});
    }
}

void WorldFeedbackSpawner::OnEnable() {
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &WorldFeedbackSpawner::OnRewardApplied});
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    if (!m_particlesFeedbackEnabled) return;
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &WorldFeedbackSpawner::OnEntityKilled});
    Messenger::AddListener<MessengerEvents::FLOCK_EATEN>({this, &WorldFeedbackSpawner::OnFlockEaten});
    Messenger::AddListener<MessengerEvents::STAR_COMBO>({this, &WorldFeedbackSpawner::OnStarCombo});
    Messenger::AddListener<MessengerEvents::ENTITY_ESCAPED>({this, &WorldFeedbackSpawner::OnEntityEscaped});
    // TODO(world): the crumb trail to the cake on CHOMVY_MODE_ENTITY_EATEN, and the premium currency's feedback
}

void WorldFeedbackSpawner::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &WorldFeedbackSpawner::OnRewardApplied});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &WorldFeedbackSpawner::OnEntityKilled});
    Messenger::RemoveListener<MessengerEvents::FLOCK_EATEN>({this, &WorldFeedbackSpawner::OnFlockEaten});
    Messenger::RemoveListener<MessengerEvents::STAR_COMBO>({this, &WorldFeedbackSpawner::OnStarCombo});
    Messenger::RemoveListener<MessengerEvents::ENTITY_ESCAPED>({this, &WorldFeedbackSpawner::OnEntityEscaped});
}

void WorldFeedbackSpawner::OnDestroy() {
    Clear();
}

void WorldFeedbackSpawner::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) Clear();
}

void WorldFeedbackSpawner::Clear() {
    for (std::vector<CacheItem>& cache : m_caches) {
        for (CacheItem& item : cache) {
            if (item.object) item.object->Destroy();
        }
        cache.clear();
    }
    m_feedbacksQueue.clear();
    m_offsets.clear();
    if (object().activeSelf()) object().SetActive(false);
}

WorldFeedbackSpawner::CacheItem* WorldFeedbackSpawner::Take(ECacheTypes type) {
    std::vector<CacheItem>& cache = m_caches[static_cast<size_t>(type)];
    if (cache.empty()) return nullptr;
    CacheItem* oldest = &cache.front();
    for (CacheItem& item : cache) {
        if (item.timeStamp < oldest->timeStamp) oldest = &item;
    }
    oldest->timeStamp = static_cast<int64_t>((Time::Real() - m_cacheWatchStart) * 1000.0) + 1;
    return oldest;
}

void WorldFeedbackSpawner::ShowText(ECacheTypes type, const std::string& text, Vec3 position) {
    CacheItem* item = Take(type);
    if (!item || !item->controller) return;
    item->controller->Init(text, position);
    m_feedbacksQueue.push_back(item->controller);
}

void WorldFeedbackSpawner::OnRewardApplied(const Reward& reward, Transform* source) {
    if (!m_particlesFeedbackEnabled) return;
    Vec3 position;
    if (source && !m_offsets.empty())
        position = source->position() + m_offsets[Random::Range(0, static_cast<int>(m_offsets.size()))];
    if (reward.score > 0.f) {
        if (CacheItem* item = Take(ECacheTypes::Score)) {
            if (item->score) item->score->SetScore(static_cast<int>(std::floor(reward.score)));
            if (item->controller) {
                item->controller->Init(position);
                m_feedbacksQueue.push_back(item->controller);
            }
        }
    }
    const bool burstsCoins = reward.origin != "GoodJunkCoin" && reward.origin != "letter";
    if (reward.coins > 0.f && burstsCoins) {
        if (CacheItem* item = Take(ECacheTypes::Coins); item && item->coins)
            item->coins->Launch(position, static_cast<int>(std::floor(reward.coins)));
    }
}

// A burst of coins.

void CoinsFeedbackController::Launch(Vec3 position, int amount) {
    object().SetActive(true);
    transform().setPosition(position);
    if (!m_ps) m_ps = GetComponent<ParticleEmitter>();
    if (m_ps) {
        const float share = Math::InverseLerp(m_rewardRange.min, m_rewardRange.max, static_cast<float>(amount));
        m_ps->maxParticles = static_cast<int>(Math::Lerp(m_particleRange.min, m_particleRange.max, share));
        m_ps->Stop();
        m_ps->Clear();
        m_ps->Play();
    }
    if (!m_audio.empty()) AudioController::Play(m_audio);
}

void CoinsFeedbackController::OnFrame() {
    if (m_ps && !m_ps->IsAlive()) object().SetActive(false);
}

void WorldFeedbackSpawner::OnEntityKilled(Transform* source, IEntity* entity, const Reward&, KillType type) {
    FeedbackData::Type feedback;
    switch (type) {
        case KillType::EATEN: feedback = FeedbackData::Type::EAT; break;
        case KillType::BURNT: feedback = FeedbackData::Type::BURN; break;
        case KillType::SMASHED: feedback = FeedbackData::Type::DESTROY; break;
        default: return;
    }
    const auto* creature = dynamic_cast<const Entity*>(entity);
    if (!source || !creature) return;
    const std::string text = creature->feedbackData().GetFeedback(feedback);
    if (!text.empty()) ShowText(ECacheTypes::Kill, text, source->position());
}

void WorldFeedbackSpawner::OnFlockEaten(Transform* source, IEntity*, const Reward&) {
    ShowText(ECacheTypes::FlockBonus, LocalizationManager::SharedInstance()->Localize("TID_FEEDBACK_FLOCK_BONUS"),
             source ? source->position() : Vec3());
}

void WorldFeedbackSpawner::OnStarCombo(Transform* source, IEntity*, const Reward&) {
    ShowText(ECacheTypes::FlockBonus, LocalizationManager::SharedInstance()->Localize("TID_STARS_REWARD"),
             source ? source->position() : Vec3());
}

void WorldFeedbackSpawner::OnEntityEscaped(Transform* prey) {
    static constexpr std::array<std::string_view, 3> TEXTS{"TID_FEEDBACK_ESCAPED", "TID_FEEDBACK_SO_CLOSE",
                                                           "TID_FEEDBACK_GOT_AWAY"};
    const std::string_view tid = TEXTS[Random::Range(0, static_cast<int>(TEXTS.size()))];
    ShowText(ECacheTypes::Escaped, LocalizationManager::SharedInstance()->Localize(tid),
             prey ? prey->position() : Vec3());
}

void WorldFeedbackSpawner::OnFrame() {
    if (m_feedbacksQueue.empty()) return;
    const Ref<WorldFeedbackController> next = m_feedbacksQueue.front();
    m_feedbacksQueue.pop_front();
    if (next) next->Spawn();
}

}  // namespace game
