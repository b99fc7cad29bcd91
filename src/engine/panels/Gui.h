#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"

namespace engine {

/// Immediate-mode panels for the developer's tools: windows of labels, buttons, fields and lists, built anew by code in
/// every frame and drawn over everything else. Positions are screen pixels from the top left, as the panels lay out.
///
/// A frame of panels begins with the first window of an engine frame and is drawn with the overlay; a frame that is not
/// drawn is closed when the next begins. Main thread only.
namespace Gui {

/// Begins a window at a fixed place and size, which the player can neither move nor resize. False when it is collapsed
/// or clipped away; `End` is due either way.
bool Begin(std::string_view title, const Rect& area, bool titleBar = true, bool padded = true);
void End();

/// Begins an untitled window at a fixed place and size that scrolls over a content of `content` pixels, both its
/// scrollbars always shown, its items placed from its very corner. `End` is due either way.
bool BeginScrollView(std::string_view title, const Rect& area, Vec2 content);
/// The breadth of a scrollbar: the width of a vertical one, the height of a horizontal one.
float ScrollbarSize();

/// A region of the window that scrolls on its own. `EndChild` is due either way.
bool BeginChild(std::string_view id, Vec2 size = {}, bool border = false);
void EndChild();
float ScrollX();
float ScrollY();
float ScrollMaxY();
/// Of the current window, from the next frame on.
void SetScrollY(float y);
/// Scrolls to the last item.
void ScrollToBottom();

void Text(std::string_view text);
void TextColored(const Color& color, std::string_view text);
void TextWrapped(std::string_view text);
void LabelText(std::string_view label, std::string_view text);
void Separator();
void SameLine(float offset = 0.f);
void Spacing();
void Indent();
void Unindent();
/// Free space left in the window, in pixels.
Vec2 ContentRegionAvail();
/// Places the next item at this point of the window's content, in pixels from its top left, the scroll included.
void SetCursorPos(Vec2 position);
/// Fixes the width of the next field; negative leaves that much room on the right.
void SetNextItemWidth(float width);
float LineHeight();

/// Greys out and locks the items between.
void BeginDisabled(bool disabled = true);
void EndDisabled();

void PushId(std::string_view id);
void PushId(int id);
void PopId();

bool Button(std::string_view label, Vec2 size = {});
/// A bar filled to `fraction` (0 to 1) in `fill`, with `overlay` written over it. A width of 0 takes the line.
void ProgressBar(float fraction, const Color& fill, std::string_view overlay = {}, float width = 0.f);
bool Checkbox(std::string_view label, bool& value);
bool SliderFloat(std::string_view label, float& value, float min, float max, std::string_view format = "%.2f");
bool SliderInt(std::string_view label, int& value, int min, int max);
bool InputInt(std::string_view label, int& value);
bool InputFloat(std::string_view label, float& value, std::string_view format = "%.3f");
/// True when the text changed.
bool InputText(std::string_view label, std::string& text);
/// A drop-down list. True when another choice was made.
bool Combo(std::string_view label, int& index, std::span<const std::string> choices);
bool Selectable(std::string_view label, bool selected);
/// A button that stands out while selected, as a tab does.
bool TabButton(std::string_view label, bool selected);
/// Of a button with this label, in pixels.
float ButtonWidth(std::string_view label);
/// The room between two items on a line.
float ItemSpacing();
bool CollapsingHeader(std::string_view label, bool openAtFirst = false);

/// Tabs. `BeginTabItem` is true while its page shows; `select` makes it the page shown in this frame.
bool BeginTabBar(std::string_view id);
bool BeginTabItem(std::string_view label, bool select = false);
void EndTabItem();
void EndTabBar();

/// Columns of a table: `BeginTable` is true when it shows, and then wants `EndTable`.
bool BeginTable(std::string_view id, int columns);
void TableNextColumn();
void EndTable();

/// Whether the pointer is over any panel, or a field of one has the keys: the world under it should then ignore them.
bool WantsPointer();
bool WantsKeys();
/// Takes the keys from a field of the panels, as when they close.
void StopTyping();

/// Where an item of the last frame of panels was, by its label, in screen pixels from the bottom left, as taps are.
/// For scripts that tap a panel's buttons. Labels may repeat; the last item with one counts.
std::optional<Rect> FindItem(std::string_view label);
/// The labels of the last frame's items and lines of text, in the order drawn, for scripts that read what is shown.
std::vector<std::string> Labels();
/// The texts of the last frame of panels that hold a character they cannot show yet. A character is drawn from
/// the frame after it is first shown, in the first of the canvases' fonts that has it.
std::vector<std::string> Unshown();
/// Every window shown in the last frame of panels, with its place.
std::span<const std::pair<std::string, Rect>> Windows();

/// The size that text takes, in pixels.
float FontSize();
/// The width of a text written on one line, in pixels.
float TextWidth(std::string_view text);

}  // namespace Gui

}  // namespace engine
