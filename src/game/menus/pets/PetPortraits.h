#pragma once

#include "game/content/DefinitionNode.h"
#include "game/dragon/portraits/ModelPortrait.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

/// Each pet's portrait, drawn from its menu model the first time that it is asked for and kept for the rest of the
/// session: the model in its idle pose, three-quarters to the viewer, on a clear ground, filling a square.
namespace PetPortraits {

/// The side of a portrait, in pixels.
constexpr int SIZE = ModelPortrait::SIZE;

/// None while nothing is drawn, for a pet whose model is not on the device, and for a definition of no pet: the
/// caller then shows the pet's icon. Patient callers, which ask again in later frames, are given at most one new
/// portrait a frame between them, so that a screen of them fills in over a few frames rather than stalling one.
std::shared_ptr<Sprite> Of(const Definition& pet, bool patient = false);

/// The portrait, or else the pet's icon as the assets have it; none for a definition of no pet.
std::shared_ptr<Sprite> OrIcon(const Definition& pet);

/// Whether `Of` may give that pet's portrait in a later frame, though it gave none yet.
bool Awaited(const Definition& pet);

/// How many portraits have been drawn.
int drawn();

/// Forgets every portrait, as a new session would.
void Clear();

}  // namespace PetPortraits

}  // namespace game
