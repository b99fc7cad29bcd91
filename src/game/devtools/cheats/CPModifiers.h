#pragma once

#include "engine/base/Shared.h"

namespace game {

class Modifier;

/// The modifiers that a developer has switched on without a live event, and that must wait for their moment. They stay
/// in the register, run after run, until they are switched off.
namespace CPModifiers {

/// For whenever a dragon's power-ups are applied.
void CreateDragonMod(Shared<Modifier> mod);
void DestroyDragonMod(const Shared<Modifier>& mod);
void ApplyDragonMods();
void RemoveDragonMods();

/// For as long as a game scene lasts.
void AddLaterMod(Shared<Modifier> mod);
void RemoveLaterMod(const Shared<Modifier>& mod);
void ApplyLaterMods();
void RemoveLaterMods();

}  // namespace CPModifiers

}  // namespace game
