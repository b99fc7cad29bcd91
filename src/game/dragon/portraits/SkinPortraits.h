#pragma once

#include "game/content/DefinitionNode.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

/// Each skin's portrait: its dragon's menu model wearing it, drawn the first time that it is asked for and kept for
/// the rest of the session, as a pet's portrait is.
namespace SkinPortraits {

/// None while nothing is drawn, for a skin whose dragon's model is not on the device, and for a definition of no skin:
/// the caller then shows the skin's icon. Patient callers, which ask again in later frames, are given at most one new
/// portrait a frame between them, so that a list of them fills in over a few frames rather than stalling one.
std::shared_ptr<Sprite> Of(const Definition& skin, bool patient = false);

/// The portrait, or else the skin's icon as the assets have it; none for a definition of no skin.
std::shared_ptr<Sprite> OrIcon(const Definition& skin);

/// The portrait of the dragon in its default skin, or else that skin's icon.
std::shared_ptr<Sprite> OfDragon(std::string_view dragonSku);

/// Whether `Of` may give that skin's portrait in a later frame, though it gave none yet.
bool Awaited(const Definition& skin);

/// How many portraits have been drawn.
int drawn();

/// Forgets every portrait, as a new session would.
void Clear();

}  // namespace SkinPortraits

}  // namespace game
