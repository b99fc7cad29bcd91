#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}  // namespace engine

namespace game {

/// The small steps that the China edition's popups take on their parts. A part that the template leaves out is none,
/// and is passed over.
namespace ChinaUi {

/// The text of `tid` in the current language, with its parameters.
std::string Localize(std::string_view tid, const std::vector<std::string>& parameters = {});
/// An amount of coins or gems as the language writes it: "2000金币", "2000 coins". `amount` is written already.
std::string Amount(const std::string& amount, bool coins);
/// The name of coins or of gems that stands after a count of them: "1 Coin", "2000 Coins" (金币 either way).
std::string CurrencyName(bool coins, long long count);

void SetShown(const Ref<SceneObject>& object, bool shown);

template <class C>
void SetShown(const Ref<C>& component, bool shown) {
    if (component) component->object().SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value);

}  // namespace ChinaUi
}  // namespace game
