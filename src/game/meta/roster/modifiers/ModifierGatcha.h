#pragma once

#include "game/meta/roster/modifiers/Modifier.h"

namespace game {

/// Changes the odds of what eggs hold.
class ModifierGatcha : public Modifier {
public:
    static constexpr std::string_view TYPE_CODE = "gatcha";

    static Shared<Modifier> CreateFromDefinition(const Definition& def);

protected:
    ModifierGatcha(std::string_view target, const Definition& def) : Modifier(TYPE_CODE, target, def) {}
};

}  // namespace game
