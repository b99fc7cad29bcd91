#pragma once

#include "engine/ui/controls/Button.h"

namespace game {

class UINotification;

/// A button that unfolds others. Each of those has `TweenPlayer`s with the ids "open" and "close".
class MultiButton : public Component, public IDeselectHandler {
    CLASS(MultiButton, Component)

public:
    const std::vector<Ref<Button>>& subButtons() const { return m_subButtons; }
    Ptr<Button> rootButton() const { return GetComponent<Button>(); }
    bool folded() const { return m_folded; }

    void Open();
    void Close();
    void Toggle() { m_folded ? Open() : Close(); }
    void OnDeselect() override { Close(); }

    BoundEvent<> OnFold;
    BoundEvent<> OnUnfold;

private:
    void OnStart() override;
    void PlayTweens(std::string_view id) const;

    std::vector<Ref<Button>> m_subButtons;

    bool m_folded = true;
};

/// Shows a badge on a folded `MultiButton` while one of its sub-buttons has one.
class MultiButtonUINotification : public Component {
    CLASS(MultiButtonUINotification, Component)

public:
    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnStart() override;

    Ref<UINotification> m_notification;
};

}  // namespace game
