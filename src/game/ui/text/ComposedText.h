#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Text;
}

namespace game {

/// Keeps a text that code puts together from several localised parts in the current language: the text is put
/// together again at every change of language while the label is enabled, and each time it is enabled.
class ComposedText : public Component, public IBroadcastListener {
    CLASS(ComposedText, Component)

public:
    /// Shows what `compose` gives on `label`, now and after every change of language, until it is called again for that
    /// label. `compose` outlives the caller: it may hold values and `Ref`s, never `this`.
    static void Show(Text& label, std::function<std::string()> compose);
    /// The label keeps what it shows now: a text that it is given afterwards is not put together again over it.
    void Stop() { m_compose = nullptr; }

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Apply(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Apply();

    std::function<std::string()> m_compose;
};

}  // namespace game
