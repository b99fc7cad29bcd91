#pragma once

#include "game/meta/roster/modifiers/Modifier.h"

namespace game {

/// Changes a rule of the run, or of its missions and chests.
class ModifierGamePlay : public Modifier {
public:
    static constexpr std::string_view TYPE_CODE = "gameplay";

    static Shared<Modifier> CreateFromDefinition(const Definition& def);

protected:
    ModifierGamePlay(std::string_view target, const Definition& def) : Modifier(TYPE_CODE, target, def) {}
};

}  // namespace game
