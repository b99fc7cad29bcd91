/*
 * Keeps two file-wide lists of shared modifiers and walks one in the order of adding to apply or
 * remove its entries. Neither walk changes the list, so the same entries serve again at the next
 * call.
 */
#include "game/devtools/cheats/CPModifiers.h"

#include "game/meta/roster/modifiers/Modifier.h"

namespace game::CPModifiers {
namespace {

std::vector<Shared<Modifier>> s_dragonMods;
std::vector<Shared<Modifier>> s_laterMods;

}  // namespace

void CreateDragonMod(Shared<Modifier> mod) {
    s_dragonMods.push_back(std::move(mod));
}

void DestroyDragonMod(const Shared<Modifier>& mod) {
    // Drops every equal entry but does not call Remove, so an effect already applied stays until
    // something else undoes it.
    std::erase(s_dragonMods, mod);
}

void ApplyDragonMods() {
    for (const Shared<Modifier>& mod : s_dragonMods) mod->Apply();
}

void RemoveDragonMods() {
    for (const Shared<Modifier>& mod : s_dragonMods) mod->Remove();
}

void AddLaterMod(Shared<Modifier> mod) {
    s_laterMods.push_back(std::move(mod));
}

void RemoveLaterMod(const Shared<Modifier>& mod) {
    std::erase(s_laterMods, mod);
}

void ApplyLaterMods() {
    for (const Shared<Modifier>& mod : s_laterMods) mod->Apply();
}

void RemoveLaterMods() {
    for (const Shared<Modifier>& mod : s_laterMods) mod->Remove();
}

}  // namespace game::CPModifiers
