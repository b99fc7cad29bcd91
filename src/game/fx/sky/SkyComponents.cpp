/*
 * Runs the sky's scenery: drifting clouds, smoke behind the dragon, cloud walls, sliding sky
 * textures, things spawned ahead and streaks of wind. Most of these components work alone, driven
 * by their own start and frame calls. Those that follow the dragon do nothing until it is found:
 * the sky layer looks once after the level has loaded, the spawner on every frame until it
 * succeeds. Wind takes two classes: WindTrailManagement takes a streak from its pool, places it
 * and tells it the pool, and the WindTrail flies, fades and returns itself.
 */
#include "game/fx/sky/SkyComponents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/model/ModelInstance.h"
#include "engine/render/renderers/Ribbons.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/app/run/LevelManager.h"
#include "game/core/pools/Pool.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/spatial/RectArea2D.h"

namespace game {
namespace {

constexpr std::string_view PLAYER_OBJECT = "Player";
constexpr float CLOUD_FADE_SHARE = 0.1f;  // of the box's width, at each end
constexpr int WIND_POOL_SIZE = 10;
const Range WIND_SPAWN_SECONDS{1.f, 10.f};
const Range WIND_SPEED{2.f, 4.f};
const Range WIND_SECONDS{1.5f, 15.f};
const Range WIND_BUMPS{0.f, 1.f};
const Range WIND_BUMP_SIZE{0.01f, 0.5f};

// With no scene controller the wait ends at once, so a scene without one is not held up for good.
Routine UntilLevelLoaded() {
    co_await Until([] {
        const Ptr<GameSceneControllerBase> controller = InstanceManager::gameSceneControllerBase();
        return !controller || controller->IsLevelLoaded();
    });
}

}  // namespace

DESCRIBE(CloudController, m_controlPoint1, m_controlPoint2, m_cloudContainer, m_clouds, m_speeds, m_renderers,
         m_debugType)
DESCRIBE(Cloud)
DESCRIBE(CloudWall, m_size, m_numSections, m_wallSectionTemplate, GetSections, Clear, Generate)
DESCRIBE(SkyLayerController, m_MoveProportion, m_MoveProportion2, m_enableMoonOffset)
DESCRIBE(SkySpawnerController, m_spawnables, m_spawnDistance, m_spawnTime)
DESCRIBE(WindTrail, m_trailRenderer)
DESCRIBE(WindTrailManagement)

// Clouds.

void CloudController::UpdateArea() {
    // With a point missing, the last ranges stay in force.
    if (!m_controlPoint1 || !m_controlPoint2) return;
    const Vec3 a = m_controlPoint1->position();
    const Vec3 b = m_controlPoint2->position();
    // The two points may stand in either order: x of 40 and -60 gives the range -60 to 40.
    m_xRange = {std::min(a.x, b.x), std::max(a.x, b.x)};
    m_yRange = {std::min(a.y, b.y), std::max(a.y, b.y)};
    m_zRange = {std::min(a.z, b.z), std::max(a.z, b.z)};
}

void CloudController::OnAfterFrame() {
    DoUpdate(Time::Delta());
}

void CloudController::DoUpdate(float dt) {
    UpdateArea();
    // A cloud without a speed of its own stays where it is. Sprites are looked up separately
    // below, so a cloud without one still drifts.
    const size_t count = std::min({m_clouds.size(), m_speeds.size()});
    for (size_t i = 0; i < count; ++i) {
        SceneObject* cloud = m_clouds[i].get();
        if (!cloud) continue;
        Vec3 position = cloud->transform().position();
        const float speed = m_speeds[i];
        position.x += speed * dt;
        // The cloud is put exactly on the opposite end and any overshoot is dropped. Its distance
        // to the edge is then 0, so the fade below makes it invisible at the moment it jumps.
        if (speed > 0.f && position.x > m_xRange.max)
            position.x = m_xRange.min;
        else if (speed <= 0.f && position.x < m_xRange.min)
            position.x = m_xRange.max;
        cloud->transform().setPosition(position);

        SpriteRenderer* sprite = i < m_renderers.size() ? m_renderers[i].get() : nullptr;
        if (!sprite) continue;
        const float edge = std::min(std::abs(m_xRange.min - position.x), std::abs(m_xRange.max - position.x));
        Color color = sprite->color();
        // In a box 100 wide the fade covers 10 units at each end: a cloud 4 units from the nearer
        // end gets an alpha of 0.4.
        color.a = Math::InverseLerp(0.f, CLOUD_FADE_SHARE * m_xRange.distance(), edge);
        sprite->setColor(color);
    }
}

void Cloud::OnStart() {
    m_handler = ParticleManager::CreatePool(SMOKE);
}

void Cloud::OnTriggerExit(Collider& other) {
    // Of the dragon's colliders only a sphere leaves smoke, so its other shapes add no further
    // puffs as they come out.
    if (!other.GetComponentInParents<DragonPlayer>() || !dynamic_cast<SphereCollider*>(&other) || !m_handler) return;
    const Ptr<SceneObject> smoke = m_handler->Spawn(nullptr, other.transform().position());
    if (!smoke) return;
    smoke->transform().setRotation(other.transform().rotation());
    // Must follow setRotation, which would overwrite it: the quarter turn is added to the
    // collider's rotation.
    smoke->transform().Rotate(Vec3::right, -90.f);
}

std::vector<SceneObject*> CloudWall::GetSections() const {
    std::vector<SceneObject*> sections;
    // Direct children without either component are not sections, so Clear and Generate leave them
    // in place.
    for (SceneObject* child : object().children())
        // A section's mesh is drawn by its own renderer, or by those of the model that it is an instance of.
        if (child->GetComponent<Renderer>() || child->GetComponent<ModelInstance>()) sections.push_back(child);
    return sections;
}

void CloudWall::Clear() {
    // GetSections hands over a list of its own, so destroying children does not upset this loop.
    for (SceneObject* section : GetSections()) section->DestroyNow();
}

void CloudWall::Generate() {
    // A missing template or a count below 1 empties the wall, sections already there included.
    if (!m_wallSectionTemplate || m_numSections < 1) return Clear();
    std::vector<SceneObject*> sections = GetSections();
    // Present sections are kept and just the shortage is made, so a changed template does not
    // replace those already standing.
    while (std::ssize(sections) < m_numSections) {
        const Ptr<SceneObject> made = m_wallSectionTemplate->Instantiate(&object());
        made->setName(m_wallSectionTemplate->name());
        sections.push_back(made.get());
    }
    while (std::ssize(sections) > m_numSections) {
        sections.front()->DestroyNow();
        sections.erase(sections.begin());
    }
    const float width = m_size.x / static_cast<float>(m_numSections);
    for (int i = 0; i < m_numSections; ++i) {
        // Puts the sections ahead of other children and in order from the left, the order in which
        // GetSections finds them next time.
        sections[i]->setSiblingIndex(i);
        Transform& section = sections[i]->transform();
        section.setLocalScale({width, m_size.y, m_size.z});
        // The first section's centre lies half a section in from the left end. A wall 12 wide in 3
        // sections has a width of 4 and centres at -4, 0 and 4. As the width is also the scale,
        // the tiles meet exactly when the template is one unit wide and centred on its origin.
        section.setLocalPosition({width / 2.f - m_size.x / 2.f + static_cast<float>(i) * width, 0.f, 0.f});
    }
}

// The sky.

Routine SkyLayerController::StartWhenLoaded() {
    co_await UntilLevelLoaded();
    // Without level data the centre keeps its initial value.
    if (const Shared<LevelData> level = LevelManager::currentLevelData()) {
        const Rect& bounds = level->bounds();
        m_center = {bounds.x + bounds.width / 2.f, bounds.y + bounds.height / 2.f};
    }
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) m_playerTransform = &player->transform();
    if (const Ptr<Renderer> renderer = GetComponent<Renderer>()) m_material = renderer->material();
}

void SkyLayerController::OnAfterFrame() {
    // Both are unset until StartWhenLoaded has passed its wait, and frames go by before that.
    if (!m_playerTransform || !m_material) return;
    const Vec3 at = m_playerTransform->position();
    const Vec2 d = Vec2{at.x, at.y} - m_center;
    // The last two numbers of the vector are the texture's offset, the first two its tiling. With
    // a proportion of 1000, a dragon 250 units right of the centre shifts the texture by a
    // quarter.
    const Vec2 detail = d * (1.f / m_MoveProportion);
    m_material->SetVector("_DetailTex_ST", {1.f, 1.f, detail.x, detail.y});
    if (!m_enableMoonOffset) return;
    const Vec2 moon = d * (1.f / m_MoveProportion2);
    m_material->SetVector("_MoonTex_ST", {1.f, 1.f, moon.x, moon.y});
}

void SkySpawnerController::FindPlayer() {
    if (const Ptr<SceneObject> player = Scenes::FindObject(PLAYER_OBJECT))
        m_player = player->GetComponent<DragonMotion>();
}

void SkySpawnerController::OnStart() {
    FindPlayer();
    m_timer = 0.f;
    if (const Ptr<RectArea2D> area = GetComponent<RectArea2D>()) {
        const Vec3 centre = area->center();
        // The rectangle is kept by its lower corner: a centre at x 50 with a width of 200 starts
        // at -50.
        m_area = {centre.x - area->width() / 2.f, centre.y - area->height() / 2.f, area->width(), area->height()};
    }
}

bool SkySpawnerController::CanCreateGroupAt(Vec3 position) const {
    if (!m_area.Contains({position.x, position.y})) return false;
    // Compared as squares, which spares a root: a distance of 20 becomes 400. Groups are never
    // taken off the list, so a place once used stays blocked for the life of this component.
    const float tooNear = m_spawnDistance * m_spawnDistance;
    return std::ranges::none_of(m_spawnedList, [&](const SpawnedGroup& spawned) {
        return (spawned.position - position).lengthSquared() < tooNear;
    });
}

void SkySpawnerController::CreateGroup(Vec3 position) {
    if (m_spawnables.empty()) return;
    const SceneObject* chosen = m_spawnables[Random::Range(0, static_cast<int>(m_spawnables.size()))].get();
    // An empty entry still uses up the turn, as OnFrame then waits the full spawn time.
    if (!chosen) return;
    const Ptr<SceneObject> made = chosen->Instantiate(&object());
    made->transform().setPosition(position);
    m_spawnedList.push_back({position, made.get()});
}

void SkySpawnerController::OnFrame() {
    // The level's scenes start before the dragon is brought in.
    if (!m_player) FindPlayer();
    if (!m_player) return;
    const Vec3 position = m_player->position();
    const Vec3 direction = m_player->direction();
    // Outside the area the timer stands still and resumes when the dragon comes back.
    if (!(m_area.xMin() < position.x && position.x < m_area.xMax() && m_area.yMin() < position.y &&
          position.y < m_area.yMax()))
        return;
    // The timer starts at 0, so the first step of time inside the area already brings an attempt.
    m_timer -= Time::Delta();
    if (m_timer >= 0.f) return;
    const Vec3 candidate = position + direction * m_spawnDistance;
    if (CanCreateGroupAt(candidate)) {
        CreateGroup(candidate);
        m_timer = m_spawnTime;
    } else {
        // A blocked place is tried again sooner: with a spawn time of 2 seconds, after half a
        // second.
        m_timer = m_spawnTime * 0.25f;
    }
}

// Wind.

void WindTrail::CustomStart() {
    if (!m_trailRenderer) m_trailRenderer = GetComponent<TrailRenderer>();
    if (m_trailRenderer) {
        // Drops the points of the previous flight, or the ribbon would stretch from there to the
        // new place.
        m_trailRenderer->Clear();
    }
    m_position = transform().position();
    m_initialY = m_position.y;
    m_moveSpeed = WIND_SPEED.GetRandom();
    // One random number serves as both speed and trail time, so a faster streak also has the
    // longer time.
    if (m_trailRenderer) m_trailRenderer->setTime(m_moveSpeed);
    m_duration = WIND_SECONDS.GetRandom();
    m_time = 0.f;
    m_numBumps = WIND_BUMPS.GetRandom();
    m_bumpsSize = WIND_BUMP_SIZE.GetRandom();
    m_color = Color::white;
    UpdateAlpha(0.f);
}

void WindTrail::UpdateAlpha(float f) {
    // Half a sine wave over the flight: 0 at the start, 1 halfway, back to 0 at the end.
    m_color.a = std::sin(f * Math::Pi);
    if (m_trailRenderer) m_trailRenderer->material()->SetColor("_TintColor", m_color);
}

void WindTrail::OnFrame() {
    if (std::exchange(m_needsRestart, false)) CustomStart();
    const float dt = Time::Delta();
    m_time += dt;
    UpdateAlpha(m_time / m_duration);
    if (m_time <= m_duration) {
        m_position.x += dt * m_moveSpeed;
        // A full bob takes 2 / m_numBumps seconds: at 0.5 the streak peaks after 1 second and is
        // back at its starting height after 2.
        m_position.y = m_initialY + std::sin(m_time * Math::Pi * m_numBumps) * m_bumpsSize;
        const Vec3 now = transform().position();
        transform().setPosition({m_position.x, m_position.y, now.z});
        return;
    }
    // OnCreate does not run again for a reused object, so the streak arms its own restart before
    // it goes back.
    m_needsRestart = true;
    object().SetActive(false);
    if (m_trailPool) m_trailPool->Return(&object());
}

void WindTrailManagement::OnStart() {
    m_trailTemplate = Resources::LoadTemplate(TEMPLATE);
    if (!m_trailTemplate) {
        // Comes before the throw, so that the component is already off when the error leaves this
        // method.
        setEnabled(false);
        throw std::runtime_error(fmt::format("{}: there is no template '{}'", object().Path(), TEMPLATE));
    }
    m_trailPool =
        std::make_unique<Pool>(*m_trailTemplate, std::string(TEMPLATE), "", object(), WIND_POOL_SIZE, true, true, true);
    m_canSpawnTrails = true;
    m_spawnSize = {10.f, 10.f};
    timeToSpawn = WIND_SPAWN_SECONDS.GetRandom();
}

void WindTrailManagement::OnFrame() {
    if (m_trailPool) m_trailPool->Update();
    if (!m_canSpawnTrails) return;
    timeToSpawn -= Time::Delta();
    if (timeToSpawn >= 0.f) return;
    SpawnTrail();
    // Drawn anew even if the pool gave no streak, so a failed attempt waits 1 to 10 seconds like
    // any other.
    timeToSpawn = WIND_SPAWN_SECONDS.GetRandom();
}

void WindTrailManagement::OnDestroy() {
    if (m_trailPool) m_trailPool->Clear();
}

void WindTrailManagement::SpawnTrail() {
    const Ptr<SceneObject> trail = m_trailPool ? m_trailPool->Get(true) : nullptr;
    if (!trail) return;
    // The size reaches out to both sides: 10 by 10 scatters streaks over a square 20 wide.
    const Vec3 offset{Random::Range(-m_spawnSize.x, m_spawnSize.x), Random::Range(-m_spawnSize.y, m_spawnSize.y), 0.f};
    trail->transform().setPosition(transform().position() + offset);
    if (const Ptr<WindTrail> wind = trail->GetComponent<WindTrail>()) wind->SetOriginPool(m_trailPool.get());
}

}  // namespace game
