// A fingerprint of the game as it stands, so that two playings of one script can be compared: they match only if
// every active object stands exactly where and as big as it stood in the other, and the shared chance has been drawn as
// often.
#include "drive/Driver.h"
#include "drive/core/Fingerprint.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace drive {
namespace {

/// Positions, rotations and scales to the last bit, with the name and place in the walk of each object that carries
/// them.
Json WorldDigest() {
    Fingerprint fingerprint;
    fingerprint.Add(Random::State());
    int64_t objects = 0;
    Scenes::Walk(false, [&](SceneObject& object) {
        const Transform& transform = object.transform();
        fingerprint.Add(object.name());
        fingerprint.Add(transform.position());
        fingerprint.Add(transform.rotation());
        fingerprint.Add(transform.localScale());
        ++objects;
        return false;
    });
    return fmt::format("{} objects, {}", objects, fingerprint.Hex());
}

/// The creatures out now: the kind, place, turn and health of each, in the order that the entity manager keeps them.
Json CreaturesDigest() {
    Fingerprint fingerprint;
    int64_t creatures = 0;
    if (game::EntityManager::isInstanceCreated()) {
        for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities()) {
            if (!entity || !entity->object().activeInHierarchy()) continue;
            const Transform& transform = entity->object().transform();
            fingerprint.Add(entity->sku());
            fingerprint.Add(transform.position());
            fingerprint.Add(transform.rotation());
            fingerprint.Add(entity->health());
            fingerprint.Add(entity->isGolden());
            ++creatures;
        }
    }
    return fmt::format("{} {}", creatures, fingerprint.Hex());
}

/// The words of every active canvas text, with the object that shows them.
Json TextsDigest() {
    Fingerprint fingerprint;
    int64_t texts = 0;
    for (const Text* text : Scenes::FindComponents<Text>()) {
        if (text->text().empty()) continue;
        fingerprint.Add(text->object().name());
        fingerprint.Add(text->text());
        ++texts;
    }
    return fmt::format("{} {}", texts, fingerprint.Hex());
}

/// Where every active rectangle of the interface stands and how big it is.
Json RectsDigest() {
    Fingerprint fingerprint;
    int64_t rects = 0;
    Scenes::Walk(false, [&](SceneObject& object) {
        const Ptr<RectTransform> rect = RectTransform::Of(object);
        if (!rect) return false;
        fingerprint.Add(object.name());
        fingerprint.Add(object.transform().position());
        fingerprint.Add(rect->rect());
        if (const Ptr<Graphic> graphic = object.GetComponent<Graphic>()) fingerprint.Add(graphic->color());
        if (const Ptr<CanvasGroup> group = object.GetComponent<CanvasGroup>()) fingerprint.Add(group->alpha());
        ++rects;
        return false;
    });
    return fmt::format("{} {}", rects, fingerprint.Hex());
}

/// The sounds playing now: the item and volume of each.
Json SoundsDigest() {
    Fingerprint fingerprint;
    int64_t sounds = 0;
    for (const AudioObject* sound : AudioController::Sounding()) {
        fingerprint.Add(sound->item().id);
        fingerprint.Add(sound->volume());
        ++sounds;
    }
    return fmt::format("{} {}", sounds, fingerprint.Hex());
}

/// Every live particle of the active emitters, to the last bit.
Json ParticlesDigest() {
    Fingerprint fingerprint;
    int64_t particles = 0;
    for (const ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>()) {
        fingerprint.Add(emitter->object().name());
        fingerprint.Add(emitter->time());
        for (const Particle& particle : emitter->particles()) fingerprint.Add(particle);
        particles += emitter->particleCount();
    }
    return fmt::format("{} {}", particles, fingerprint.Hex());
}

/// The shaders' global vectors, as the sky, the fog, the wind and the light set them.
Json ShadersDigest() {
    Fingerprint fingerprint;
    const auto vectors = Shader::globals().vectors();
    for (const auto& [id, value] : vectors) {
        fingerprint.Add(id.name());
        fingerprint.Add(value);
    }
    return fmt::format("{} {}", vectors.size(), fingerprint.Hex());
}

/// What every enabled renderer draws with: the vectors of its materials and its own. Renderers are kept in no order,
/// so each one's fingerprint is taken apart and the sorted whole is the digest.
Json LooksDigest() {
    std::vector<std::string> looks;
    for (Renderer* renderer : Renderer::All()) {
        Fingerprint look;
        look.Add(renderer->object().name());
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials()) {
            if (!material) continue;
            for (const auto& [id, value] : material->properties().vectors()) {
                look.Add(id.name());
                look.Add(value);
            }
        }
        for (const auto& [id, value] : renderer->properties().vectors()) {
            look.Add(id.name());
            look.Add(value);
        }
        looks.push_back(look.Hex());
    }
    std::ranges::sort(looks);
    Fingerprint fingerprint;
    for (const std::string& look : looks) fingerprint.Add(look);
    return fmt::format("{} {}", looks.size(), fingerprint.Hex());
}

}  // namespace

DRIVE_VALUE("looks.digest", LooksDigest())
DRIVE_VALUE("sounds.digest", SoundsDigest())
DRIVE_VALUE("particles.digest", ParticlesDigest())
DRIVE_VALUE("shaders.digest", ShadersDigest())
DRIVE_VALUE("world.digest", WorldDigest())
DRIVE_VALUE("creatures.digest", CreaturesDigest())
DRIVE_VALUE("texts.digest", TextsDigest())
DRIVE_VALUE("rects.digest", RectsDigest())

}  // namespace drive
