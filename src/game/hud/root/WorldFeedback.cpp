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
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/UIPoolManager.h"
#include "game/core/text/StringUtils.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/powerups/BabyDragon.h"
#include "game/hud/root/GameHUD.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/models/UICamera.h"
#include "game/world/entities/Entity.h"

namespace game {

DESCRIBE(ScoreFeedback::ScoreThreshold, maxScore, colorRange, fontScaleRange)
DESCRIBE(ScoreFeedback, m_thresholds)
DESCRIBE(WorldFeedbackController, m_delay, m_headroom, m_rise, m_ease, OnAnimFinished)
DESCRIBE(CoinsFeedbackController, m_particleRange, m_rewardRange, m_audio, m_ps)
DESCRIBE(WorldFeedbackSpawner, m_scoreFeedbackTemplate, m_coinsFeedbackTemplate, m_pcFeedbackTemplate,
         m_pcDoubleFeedbackTemplate, m_killFeedbackTemplate, m_flockBonusFeedbackTemplate, m_escapedFeedbackTemplate,
         m_chomvyCollectibleEatenFeedbackTemplate, m_scoreFeedbackContainer, m_killFeedbackContainer,
         m_escapeFeedbackContainer, m_3dFeedbackContainer, m_cakeCrumbsDestination, m_keepUnder, m_keepOver,
         m_scoreFeedbackMax, m_coinsFeedbackMax, m_killFeedbackMax, m_flockBonusFeedbackMax, m_escapedFeedbackMax)
DESCRIBE(PCPickupFeedback, m_targetName, m_popSeconds, m_holdSeconds, m_flySeconds, m_rise, m_audio)
DESCRIBE(DoublePCFeedbackController, m_petLoader, m_textSurface)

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
    if (m_text) m_text->setEnabled(true);
    m_delayTimer = m_delay;
    m_started = false;
}

void WorldFeedbackController::OnAfterFrame() {
    const Ptr<SceneObject> parent = object().parent();
    const std::vector<WorldFeedbackController*> all =
        parent ? parent->GetComponentsInChildren<WorldFeedbackController>() : std::vector<WorldFeedbackController*>{};
    if (!m_started) {
        // Without a delay the text starts at the end of its first frame.
        m_delayTimer -= Time::Delta();
        if (m_delayTimer > 0.f) return;
        m_started = true;
        m_order = ++s_started;
        Locate();
        m_ceiling = Ceiling(m_point.y);
        m_lift = Stacked(Others(all), HalfSize(), Rise());
        Place();
        if (m_anim) m_anim->SetTrigger("start");
        object().setSiblingIndex(std::numeric_limits<int>::max());
        return;
    }
    // Its place in the stack is kept as its spot moves: two that met under the HUD's band, where each would stop on
    // its own, would else come to stand on one line as the camera rises. When the place changes for another reason,
    // as a text under it ending or a panel leaving its column, it moves there in a short ease, not in one frame, as
    // long as it passes over none of the others on the way, younger ones included; else it waits where it is, unless an
    // older one has come over it there.
    Locate();
    // Out fast and in slowly, but never slower than a tenth of the screen a second, so that it gets there.
    const auto ease = [share = std::min(1.f, m_ease * Time::Delta()), least = 0.1f * Time::Delta()](float from,
                                                                                                    float to) {
        const float step = std::max(std::abs(to - from) * share, least);
        return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
    };
    // A panel that comes over it takes it under at once, as it would else be drawn behind the panel; one that goes
    // lets it rise back in the ease.
    const float ceiling = Ceiling(std::min(m_point.y, Shown()));
    m_ceiling = std::min(ease(m_ceiling, ceiling), ceiling);
    const std::vector<Other> others = Others(all);
    const Vec2 half = HalfSize();
    const float rise = Rise();
    const float target = Stacked(others, half, rise);
    const float eased = ease(m_lift, target);
    if (eased == target) {
        m_lift = target;
    } else if (ClearOf(others, half, rise, eased, true)) {
        m_lift = eased;
    } else if (!ClearOf(others, half, rise, m_lift, false)) {
        m_lift = target;
    }
    Place();
}

void WorldFeedbackController::Locate() {
    if (!m_camera) m_camera = SceneController::GetMainCameraForCurrentScene();
    Vec2 point{0.5f, 0.5f};
    if (m_camera && m_targetWorldPos != Vec3()) {
        const Vec3 viewport = m_camera->WorldToViewportPoint(m_targetWorldPos);
        point = {viewport.x, viewport.y};
    }
    m_point = point;
    m_point.y = std::max(m_point.y, Floor());
}

float WorldFeedbackController::Floor() const {
    const Ptr<SceneObject> parent = object().parent();
    const Ptr<WorldFeedbackSpawner> spawner = parent ? parent->GetComponent<WorldFeedbackSpawner>() : nullptr;
    if (!spawner) return 0.f;
    // Its column, as under the panels above: a panel that the camera brings under it is met before its words are.
    const Vec2 half = HalfSize();
    float floor = 0.f;
    for (const Rect& panel : spawner->PanelsUnder()) {
        if (panel.xMax() <= m_point.x - 2.f * half.x || panel.x >= m_point.x + 2.f * half.x) continue;
        floor = std::max(floor, panel.yMax() + half.y + MARGIN);
    }
    return floor;
}

void WorldFeedbackController::Place() {
    const Vec2 point(m_point.x, Shown());
    if (m_rect) m_rect->SetAnchors(point, point);
    // Pressed down onto a low panel, as between the run's message and the letters, its words wait unseen until there
    // is room for them again, as they would else print over the panel.
    const float floor = Floor();
    if (m_text) m_text->setEnabled(floor <= 0.f || Shown() + Rise() >= floor);
}

float WorldFeedbackController::Ceiling(float at) const {
    const Ptr<SceneObject> parent = object().parent();
    const Ptr<RectTransform> area = parent ? RectTransform::Of(*parent) : nullptr;
    const Vec2 size = area ? area->size() : Vec2();
    if (size.x <= 0.f || size.y <= 0.f) return 1.f;
    float ceiling = std::max(1.f - m_headroom / size.y, 0.f);
    const Ptr<WorldFeedbackSpawner> spawner = parent->GetComponent<WorldFeedbackSpawner>();
    if (!spawner) return ceiling;
    // Where it stands at the highest under the band: a panel lower than that is below its words, out of their way. One
    // that it stands under, though its spot has risen over it, keeps it under: it never rises through a panel. Taken
    // under one, it goes under those that hang below that one too, as a message's second line.
    float highest = std::min(at, ceiling);
    // Its column: its words, and as much again on either side, so that a panel that the camera brings over it is
    // met before the words reach it.
    const float half = HalfSize().x;
    const std::vector<Rect>& panels = spawner->Panels();
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (const Rect& panel : panels) {
            if (panel.xMax() <= m_point.x - 2.f * half || panel.x >= m_point.x + 2.f * half) continue;
            if (panel.yMax() <= highest || panel.y - m_rise / size.y >= ceiling) continue;
            ceiling = panel.y - m_rise / size.y;
            lowered = true;
        }
        highest = std::min(highest, ceiling);
    }
    return std::max(ceiling, 0.f);
}

float WorldFeedbackController::Rise() const {
    const Ptr<SceneObject> parent = object().parent();
    const Ptr<RectTransform> area = parent ? RectTransform::Of(*parent) : nullptr;
    const float height = area ? area->size().y : 0.f;
    if (!m_text || height <= 0.f || &m_text->object() == &object()) return 0.f;
    return m_text->transform().localPosition().y / height;
}

Vec2 WorldFeedbackController::HalfSize() const {
    const Ptr<SceneObject> parent = object().parent();
    const Ptr<RectTransform> area = parent ? RectTransform::Of(*parent) : nullptr;
    const Vec2 size = area ? area->size() : Vec2();
    if (size.x <= 0.f || size.y <= 0.f) return {};
    // Its words, swollen as they come in.
    const Vec2 words = m_text ? Vec2(m_text->preferredWidth(), m_text->fontSize()) : Vec2();
    return {words.x * SWELL * 0.5f / size.x, words.y * SWELL * 0.5f / size.y};
}

std::vector<WorldFeedbackController::Other> WorldFeedbackController::Others(
    std::span<WorldFeedbackController* const> all) const {
    std::vector<Other> others(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const WorldFeedbackController& other = *all[i];
        if (&other == this || !other.m_started) continue;
        others[i] = {true, other.HalfSize(), other.m_point.x, other.Shown() + other.Rise(), other.m_order};
    }
    return others;
}

float WorldFeedbackController::Spacing(Vec2 half, const Other& other) {
    return std::max(STACK_STEP, half.y + other.half.y + MARGIN);
}

bool WorldFeedbackController::Meets(const Other& other, Vec2 half, float drawn) const {
    // Their words as they are drawn: an older one has risen further over its spot. Side by side, two lines meet
    // where their words reach each other, or where they stand nearer than a short line's width; one over the other,
    // where they stand nearer than a line or than their words are high, a little short of the spacing of a stack.
    const float apart = std::abs(other.x - m_point.x);
    const float above = std::abs(other.top - drawn);
    return apart < std::max(2.f * STACK_STEP, half.x + other.half.x + MARGIN) &&
           above < Spacing(half, other) - 0.1f * STACK_STEP;
}

bool WorldFeedbackController::ClearOf(std::span<const Other> others, Vec2 half, float rise, float lift,
                                      bool younger) const {
    const float drawn = Shown(lift) + rise;
    return std::ranges::none_of(others, [&](const Other& other) {
        if (!other.met || (!younger && other.order > m_order)) return false;
        return Meets(other, half, drawn);
    });
}

float WorldFeedbackController::Stacked(std::span<const Other> others, Vec2 half, float rise) const {
    // Each one met in the way takes it a line further, past the newest of those that stand there.
    const auto stack = [&](float lift, float step) {
        bool moved = true;
        for (size_t round = 0; moved && round <= others.size(); ++round) {
            moved = false;
            for (const Other& other : others) {
                if (!other.met || other.order > m_order) continue;
                if (Meets(other, half, Shown(lift) + rise)) {
                    lift = other.top - rise - m_point.y + step * Spacing(half, other);
                    moved = true;
                }
            }
        }
        return lift;
    };
    const float up = stack(std::min(0.f, m_ceiling - m_point.y), 1.f);
    if (m_point.y + up <= m_ceiling) return up;
    return stack(m_ceiling - m_point.y, -1.f);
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
    CreatePools();
    if (m_3dFeedbackContainer) m_3dFeedbackContainer->SetActive(false);
    if (m_particlesFeedbackEnabled) BuildCaches();
    if (FeatureSettingsManager::IsDebugEnabled()) {
        Messenger::AddListener<MessengerEvents::CP_PREF_CHANGED>({this, &WorldFeedbackSpawner::OnDebugPrefChanged});
        m_debugListening = true;
        setEnabled(DebugSettings::ingameParticlesFeedback());
    }
}

Shared<PoolHandler> WorldFeedbackSpawner::CreatePool(const std::string& path, SceneObject* container, int size,
                                                     bool canGrow) const {
    const Ptr<SceneObject> source = path.empty() ? nullptr : Resources::LoadTemplate(path);
    if (!source) return nullptr;
    if (!container) return UIPoolManager::CreatePool(*source, size, canGrow, false);
    return UIPoolManager::CreatePool(*source, *container, size, canGrow, false);
}

void WorldFeedbackSpawner::CreatePools() {
    if (m_particlesFeedbackEnabled) {
        SceneObject* self = &object();
        const auto or_self = [self](const Ref<SceneObject>& container) { return container ? container.get() : self; };
        m_scorePool = CreatePool(m_scoreFeedbackTemplate, or_self(m_scoreFeedbackContainer), m_scoreFeedbackMax, true);
        // The coins burst in the world, where the reward was earned.
        m_coinsPool = CreatePool(m_coinsFeedbackTemplate, nullptr, m_coinsFeedbackMax, true);
        m_killPool = CreatePool(m_killFeedbackTemplate, or_self(m_killFeedbackContainer), m_killFeedbackMax, false);
        m_flockBonusPool =
            CreatePool(m_flockBonusFeedbackTemplate, or_self(m_scoreFeedbackContainer), m_flockBonusFeedbackMax, true);
        m_escapedPool =
            CreatePool(m_escapedFeedbackTemplate, or_self(m_escapeFeedbackContainer), m_escapedFeedbackMax, false);
    }
    if (m_3dFeedbackContainer) {
        m_pcPool = CreatePool(m_pcFeedbackTemplate, m_3dFeedbackContainer.get(), PC_POOL_SIZE, false);
        m_pcDoublePool = CreatePool(m_pcDoubleFeedbackTemplate, m_3dFeedbackContainer.get(), PC_POOL_SIZE, false);
    }
}

void WorldFeedbackSpawner::BuildCaches() {
    m_cacheWatchStart = Time::Real();
    if (m_cachesBuilt) return;
    m_cachesBuilt = true;
    if (m_scorePool) BuildCache(ECacheTypes::Score, m_scorePool, m_scoreFeedbackMax);
    BuildCache(ECacheTypes::Coins, m_coinsPool, m_coinsFeedbackMax);
    BuildCache(ECacheTypes::Kill, m_killPool, m_killFeedbackMax);
    // The flock's and the star combo's texts share one cache.
    BuildCache(ECacheTypes::FlockBonus, m_flockBonusPool, m_flockBonusFeedbackMax);
    BuildCache(ECacheTypes::Escaped, m_escapedPool, m_escapedFeedbackMax);
}

void WorldFeedbackSpawner::BuildCache(ECacheTypes type, const Shared<PoolHandler>& pool, int size) {
    CacheData& cache = m_cacheDatas[type];
    cache.pool = pool;
    if (!pool) {
        Log::Error("{}: the feedback of kind {} has no template", object().Path(), static_cast<int>(type));
        return;
    }
    for (int i = 0; i < size; ++i) {
        const Ptr<SceneObject> copy = pool->GetInstance(false);
        if (!copy) break;
        cache.items.push_back({0, copy, copy->GetComponent<WorldFeedbackController>(),
                               copy->GetComponentInChildren<ScoreFeedback>(true),
                               copy->GetComponent<CoinsFeedbackController>()});
    }
}

void WorldFeedbackSpawner::OnEnable() {
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &WorldFeedbackSpawner::OnRewardApplied});
    Messenger::AddListener<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>({this, &WorldFeedbackSpawner::OnPcFeedbackEnd});
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    if (!m_particlesFeedbackEnabled) return;
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &WorldFeedbackSpawner::OnEntityKilled});
    Messenger::AddListener<MessengerEvents::FLOCK_EATEN>({this, &WorldFeedbackSpawner::OnFlockEaten});
    Messenger::AddListener<MessengerEvents::STAR_COMBO>({this, &WorldFeedbackSpawner::OnStarCombo});
    Broadcaster::AddListener(BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN, this);
    Messenger::AddListener<MessengerEvents::ENTITY_ESCAPED>({this, &WorldFeedbackSpawner::OnEntityEscaped});
}

void WorldFeedbackSpawner::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &WorldFeedbackSpawner::OnRewardApplied});
    Messenger::RemoveListener<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>(
        {this, &WorldFeedbackSpawner::OnPcFeedbackEnd});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &WorldFeedbackSpawner::OnEntityKilled});
    Messenger::RemoveListener<MessengerEvents::FLOCK_EATEN>({this, &WorldFeedbackSpawner::OnFlockEaten});
    Messenger::RemoveListener<MessengerEvents::STAR_COMBO>({this, &WorldFeedbackSpawner::OnStarCombo});
    Broadcaster::RemoveListener(BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN, this);
    Messenger::RemoveListener<MessengerEvents::ENTITY_ESCAPED>({this, &WorldFeedbackSpawner::OnEntityEscaped});
}

void WorldFeedbackSpawner::OnDestroy() {
    Clear();
    if (m_debugListening && ApplicationManager::isInstanceCreated() && FeatureSettingsManager::IsDebugEnabled()) {
        Messenger::RemoveListener<MessengerEvents::CP_PREF_CHANGED>({this, &WorldFeedbackSpawner::OnDebugPrefChanged});
    }
}

void WorldFeedbackSpawner::OnDebugPrefChanged(const std::string& key) {
    if (key == DebugSettings::ingameParticlesFeedback.key) setEnabled(DebugSettings::ingameParticlesFeedback());
}

void WorldFeedbackSpawner::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) Clear();
    if (eventType == BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN) OnCollectibleEaten();
}

void WorldFeedbackSpawner::Clear() {
    // While the application shuts down the pools are gone already.
    const bool poolsAlive = UIPoolManager::isInstanceCreated();
    for (auto& [type, cache] : m_cacheDatas) {
        for (CacheItem& item : cache.items) {
            if (poolsAlive && cache.pool && item.object) cache.pool->ReturnInstance(item.object.get());
        }
        cache.items.clear();
    }
    m_cacheDatas.clear();
    m_cachesBuilt = false;
    m_feedbacksQueue.clear();
    m_offsets.clear();
    if (object().activeSelf()) object().SetActive(false);
}

WorldFeedbackSpawner::CacheItem* WorldFeedbackSpawner::Take(ECacheTypes type) {
    const auto found = m_cacheDatas.find(type);
    if (found == m_cacheDatas.end() || found->second.items.empty()) return nullptr;
    std::vector<CacheItem>& items = found->second.items;
    CacheItem* oldest = &items.front();
    for (CacheItem& item : items) {
        if (item.timeStamp < oldest->timeStamp) oldest = &item;
    }
    // Later takes always stamp later, also within one millisecond, so that the least recently used goes first.
    const auto now = static_cast<int64_t>((Time::Real() - m_cacheWatchStart) * 1000.0);
    m_lastTimeStamp = oldest->timeStamp = std::max(now, m_lastTimeStamp + 1);
    return oldest;
}

void WorldFeedbackSpawner::ShowText(ECacheTypes type, const std::string& text, Vec3 position) {
    CacheItem* item = Take(type);
    if (!item || !item->controller) return;
    item->controller->Init(text, position);
    m_feedbacksQueue.push_back(item->controller);
}

void WorldFeedbackSpawner::OnRewardApplied(const Reward& reward, Transform* source) {
    if (m_particlesFeedbackEnabled) {
        Vec3 position;
        if (source && !m_offsets.empty())
            position = source->position() + m_offsets[Random::Range(0, static_cast<int>(m_offsets.size()))];
        if (reward.score > 0.f && m_scorePool) {
            if (CacheItem* item = Take(ECacheTypes::Score)) {
                if (item->score) item->score->SetScore(static_cast<int>(std::floor(reward.score)));
                if (item->controller) {
                    item->controller->Init(position);
                    m_feedbacksQueue.push_back(item->controller);
                }
            }
        }
        const bool burstsCoins = reward.origin != "GoodJunkCoin" && reward.origin != "letter";
        if (m_coinsPool && reward.coins > 0.f && burstsCoins) {
            if (CacheItem* item = Take(ECacheTypes::Coins); item && item->coins)
                item->coins->Launch(position, static_cast<int>(std::floor(reward.coins)));
        }
    }
    ShowPcFeedback(reward);
}

void WorldFeedbackSpawner::ShowPcFeedback(const Reward& reward) {
    if (reward.pc <= 0 || !m_pcPool) return;
    const Shared<PoolHandler>& pool = reward.origin == "doubleGems" && m_pcDoublePool ? m_pcDoublePool : m_pcPool;
    if (m_3dFeedbackContainer) m_3dFeedbackContainer->SetActive(true);
    pool->GetInstance(true);
}

void WorldFeedbackSpawner::OnPcFeedbackEnd() {
    // Both kinds of gems' pick-up hang under this one container.
    if (m_3dFeedbackContainer) m_3dFeedbackContainer->SetActive(false);
}

void WorldFeedbackSpawner::OnCollectibleEaten() {
    if (m_chomvyCollectibleEatenFeedbackTemplate.empty() || !m_cakeCrumbsDestination) return;
    const Ptr<SceneObject> source = Resources::LoadTemplate(m_chomvyCollectibleEatenFeedbackTemplate);
    if (!source) return;
    // The crumbs leave from the middle of the HUD, whatever was eaten where.
    ParticlesTrailFX::InstantiateAndLaunch(source.get(), &transform(), transform().position(),
                                           m_cakeCrumbsDestination->position());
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

const std::vector<Rect>& WorldFeedbackSpawner::Panels() {
    return Shares(m_keepUnder, m_panels);
}

const std::vector<Rect>& WorldFeedbackSpawner::PanelsUnder() {
    return Shares(m_keepOver, m_panelsUnder);
}

const std::vector<Rect>& WorldFeedbackSpawner::Shares(std::span<const Ref<SceneObject>> panels, PanelParts& found) {
    if (found.frame == Time::FrameCount()) return found.parts;
    found.frame = Time::FrameCount();
    found.parts.clear();
    const Ptr<RectTransform> area = RectTransform::Of(object());
    if (!area || area->size().x <= 0.f || area->size().y <= 0.f) return found.parts;
    const Rect whole = area->rect();
    for (const Rect& drawn : DrawnPanelParts(panels, *area))
        found.parts.push_back({(drawn.x - whole.x) / whole.width, (drawn.y - whole.y) / whole.height,
                               drawn.width / whole.width, drawn.height / whole.height});
    return found.parts;
}

namespace {

Mat4 LocalMatrix(const Transform& transform) {
    return Mat4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
}

/// Adds the parts of `object` and of the active objects below it, depth first, given what the groups above it add up
/// to and where its own space lies in that of the rectangles. Both are carried down the walk, where working them out
/// for each part went up the tree again.
void AddDrawnParts(const SceneObject& object, const CanvasGroup::Effect& above, const Mat4& toWithin,
                   std::vector<Rect>& parts) {
    const CanvasGroup* group = FindEnabled<CanvasGroup>(object);
    const CanvasGroup::Effect effect = group ? group->Within(above) : above;
    for (Component* component : object.components()) {
        const Graphic* graphic = ObjectCast<Graphic>(component);
        if (!graphic || !graphic->enabled() || graphic->color().a * effect.alpha < 0.05f) continue;
        if (const Ptr<RectTransform> part = RectTransform::Of(object))
            parts.push_back(TransformRect(part->rect(), toWithin));
    }
    for (const SceneObject* child : object.children())
        if (child->activeSelf()) AddDrawnParts(*child, effect, toWithin * LocalMatrix(child->transform()), parts);
}

}  // namespace

std::vector<Rect> DrawnPanelParts(std::span<const Ref<SceneObject>> panels, const RectTransform& within) {
    std::vector<Rect> parts;
    for (const Ref<SceneObject>& panel : panels) {
        if (!panel || !panel->activeInHierarchy()) continue;
        // Up the tree from the panel to `within`, or to the root and down to `within`, as a rectangle's place in
        // another's is worked out.
        Mat4 toWithin;
        const Transform* step = &panel->transform();
        for (; step && step != &within.transform(); step = step->parent()) toWithin = LocalMatrix(*step) * toWithin;
        if (!step) toWithin = within.worldToLocal() * toWithin;
        const Ptr<SceneObject> parent = panel->parent();
        AddDrawnParts(*panel, parent ? CanvasGroup::EffectOn(*parent) : CanvasGroup::Effect(), toWithin, parts);
    }
    return parts;
}

void WorldFeedbackSpawner::OnFrame() {
    if (m_feedbacksQueue.empty()) return;
    const Ref<WorldFeedbackController> next = m_feedbacksQueue.front();
    m_feedbacksQueue.pop_front();
    if (next) next->Spawn();
}

// A gem's pick-up.

void PCPickupFeedback::OnEnable() {
    m_routine = StartRoutine(Play());
}

void PCPickupFeedback::OnDisable() {
    m_routine.Stop();
    m_flying = false;
}

Vec2 PCPickupFeedback::CanvasPoint(Vec3 world, const Camera* camera) const {
    const Ptr<RectTransform> parent = RectTransform::Of(*object().parent());
    const Ptr<Canvas> canvas = Canvas::Of(object());
    if (!parent || !canvas) return {};
    const Vec2 screen = RectTransform::WorldToScreen(world, camera);
    return parent->ScreenToLocal(screen, canvas->eventCamera().get()).value_or(Vec2());
}

Vec2 PCPickupFeedback::TargetPoint() const {
    const Ptr<SceneObject> target = GameHUD::FindSceneObject(m_targetName);
    if (!target) return {};
    return CanvasPoint(target->transform().position(), Canvas::Of(*target)->eventCamera().get());
}

Routine PCPickupFeedback::Play() {
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    if (!rect) co_return;
    m_flying = true;
    // From over the dragon, or from the middle of the screen without one.
    Vec2 start;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (const Ptr<Camera> camera = SceneController::GetMainCameraForCurrentScene(); camera && player)
        start = CanvasPoint(player->transform().position(), camera.get());
    rect->setAnchoredPosition(start);
    transform().setLocalScale({});
    if (!m_audio.empty()) AudioController::Play(m_audio);
    Tweens::Scale(&transform(), 1.f, m_popSeconds).Ease(Ease::OutBack);
    Tweens::MoveAnchored(rect, start + m_rise, m_popSeconds + m_holdSeconds).Ease(Ease::OutQuad);
    co_await Seconds(m_popSeconds + m_holdSeconds);
    Tweens::MoveAnchored(rect, TargetPoint(), m_flySeconds).Ease(Ease::InQuad);
    Tweens::Scale(&transform(), 0.5f, m_flySeconds).Ease(Ease::InQuad);
    co_await Seconds(m_flySeconds);
    m_flying = false;
    Messenger::Broadcast<MessengerEvents::UI_INGAME_PC_FEEDBACK_END>();
    if (const Shared<PoolHandler> pool = UIPoolManager::GetHandler(object().name())) {
        pool->ReturnInstance(&object());
    } else {
        object().SetActive(false);
    }
}

// The doubled gems.

void DoublePCFeedbackController::OnStart() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<BabyDragon> baby = player ? player->GetBabyDragon() : nullptr;
    if (m_petLoader && baby && baby->IsEquipped()) {
        const std::string& sku =
            baby->babyDragonWithMotherSku.empty() ? baby->sku.front() : baby->babyDragonWithMotherSku;
        m_petLoader->Load(sku);
    }
    const Ptr<UICamera> uiCamera = InstanceManager::uiCamera();
    if (m_textSurface && uiCamera) {
        m_textSurface->setWorldCamera(uiCamera->engineCamera().get());
        m_textSurface->setPlaneDistance(1.f);
    }
}

}  // namespace game
