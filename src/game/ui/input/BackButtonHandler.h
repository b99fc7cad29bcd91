#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

namespace game {

/// Base of whatever answers the back key while it is registered. One that is destroyed drops out.
class BackButtonHandler : public Component {
    CLASS(BackButtonHandler, Component)

public:
    virtual void Trigger() = 0;
    void Register();
    void Unregister();

protected:
    /// From the start of the opening of the popup on this object to the end of its closing.
    void RegisterWhilePopupIsOpen();
};

/// Answers while it is enabled.
class GenericBackButtonHandler : public BackButtonHandler {
    CLASS(GenericBackButtonHandler, BackButtonHandler)

public:
    void Trigger() override { OnBackButton.Invoke(); }

    BoundEvent<> OnBackButton;

private:
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }
};

/// Answers while its popup stands open. With nothing bound, it presses the popup's close button, if that is on show.
class PopupBackButtonHandler : public BackButtonHandler {
    CLASS(PopupBackButtonHandler, BackButtonHandler)

public:
    void Trigger() override;

    BoundEvent<> OnBackButton;

private:
    void OnCreate() override { RegisterWhilePopupIsOpen(); }
};

/// Answers as code tells it to, also while its popup is opening or closing.
class PopupBackButtonHandlerWithAction : public BackButtonHandler {
    CLASS(PopupBackButtonHandlerWithAction, BackButtonHandler)

public:
    void Trigger() override;

    Callback<> OnBackButton;

private:
    void OnCreate() override { RegisterWhilePopupIsOpen(); }
};

}  // namespace game
