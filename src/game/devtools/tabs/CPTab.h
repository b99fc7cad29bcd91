#pragma once

#include <memory>
#include <string_view>

namespace game {

/// One page of the control panel, drawn by `ControlPanel` under its tab while it is the page shown.
class CPTab {
public:
    virtual ~CPTab() = default;

    /// The tab's label, which is also how a script taps it.
    virtual std::string_view title() const = 0;
    /// Each time the page comes into view: its widgets read their stored values again.
    virtual void OnShow() {}
    /// In every frame that the page is in view, through `engine::Gui`.
    virtual void OnGui() = 0;
    /// In every frame that the panel exists, shown or not.
    virtual void OnFrame() {}
};

/// Adds every tab to the panel, in the order of its tab bar.
void CPAddTabs(class ControlPanel& panel);

}  // namespace game
