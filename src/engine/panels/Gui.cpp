/*
 * Lets callers build Dear ImGui panels with plain functions and draws them through the engine's
 * draw lists. The first call in an engine frame that goes through `Current` has `Context::Touch`
 * hand ImGui the screen, font and input and open its frame; `Submit` later closes it and turns its
 * triangles into draws. Widgets record their labels and rectangles on the way, for `FindItem` and
 * its like to answer from, and characters that the font lacks are gathered for the next frame's
 * atlas. Functions that call ImGui without `Current` count on the frame being open already.
 */
#include "engine/panels/Gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/glyphs/Typeface.h"

namespace engine {
namespace {

/// Above every canvas.
constexpr int SORTING_ORDER = 30000;
/// The panels' text is this tall on a screen 720 pixels high, and grows with the screen.
constexpr float FONT_PIXELS = 15.f;
constexpr float REFERENCE_HEIGHT = 720.f;
/// The width of a scroll bar on that screen.
constexpr float SCROLLBAR_PIXELS = 18.f;
/// The panels' own face has only the first 128 characters: others come from the canvases' font and its fallbacks.
constexpr std::string_view WIDER_FONT = "UI/Fonts/FNT_Default/FNT_Default";

/// The characters of `text` beyond the first 128, those that the panels' own face lacks. What is not well-formed UTF-8
/// is passed over: a broken sequence, one longer than its character needs, a surrogate.
std::vector<char32_t> WideCharacters(std::string_view text) {
    std::vector<char32_t> wide;
    // `NextCharacter` moves `i` on, hence a loop without a step of its own.
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t character = Strings::NextCharacter(text, i);
        // What is not well-formed reads as U+FFFD, which is only a character where it is written out.
        if (character == 0xFFFD && text.substr(start, i - start) != "\uFFFD") continue;
        if (character >= 0x80) wide.push_back(character);
    }
    return wide;
}

ImVec2 ToIm(Vec2 v) {
    return {v.x, v.y};
}

ImVec4 ToIm(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

/// A label that ImGui sees: it wants the text to end in a zero.
class Label {
public:
    explicit Label(std::string_view text) : m_text(text) {}
    // Good only as long as the label itself: a temporary `Label` lasts to the end of the call it
    // is written in.
    const char* c_str() const { return m_text.c_str(); }

private:
    std::string m_text;
};

/// The label that a script would look an item up by: what comes before "##".
std::string VisibleLabel(std::string_view label) {
    // "Save##7" gives "Save"; a label without "##" is taken whole.
    const size_t hidden = label.find("##");
    return std::string(hidden == std::string_view::npos ? label : label.substr(0, hidden));
}

// Goes through `Touch`, the widgets and `Submit` in each frame that has panels. `m_open` is true
// between ImGui's NewFrame and Render, which have to alternate.
class Context : public Drawable {
public:
    Context() {
        IMGUI_CHECKVERSION();
        m_context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from writing its settings and log files.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        Style(1.f);
        StartDrawing();
    }

    /// Opens this engine frame's frame of panels, closing an undrawn one first.
    void Touch() {
        ImGui::SetCurrentContext(m_context);
        // Widget after widget gets here, but only the first in an engine frame goes on.
        if (m_frame == Time::FrameCount() && m_open) return;
        if (m_open) Close();
        m_frame = Time::FrameCount();
        m_items.clear();
        m_windows.clear();
        m_wideTexts.clear();
        ImGuiIO& io = ImGui::GetIO();
        const Vec2 screen = Screen::Size();
        io.DisplaySize = ToIm(screen);
        // ImGui does not accept a time step of zero, which a standing clock would give.
        io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
        // Has to come before NewFrame, because ImGui locks the font atlas while a frame is open.
        FitFont(screen.y);
        const Vec2 mouse = Input::mousePosition();
        // ImGui measures from the top: a mouse at y 100 on a screen 720 high is at 620 for it.
        io.MousePos = ImVec2(mouse.x, screen.y - mouse.y);
        // A tap that began and ended within one frame still counts as down for that frame.
        io.MouseDown[0] = Input::IsHeld(MouseButton::Left) || Input::WasPressed(MouseButton::Left);
        io.MouseDown[1] = Input::IsHeld(MouseButton::Right) || Input::WasPressed(MouseButton::Right);
        const Vec2 wheel = Input::wheelDelta();
        io.MouseWheel = wheel.y;
        // The panels scroll left for a positive sideways turn; the wheel's is to the right.
        io.MouseWheelH = -wheel.x;
        FeedKeys(io);
        ImGui::NewFrame();
        m_open = true;
    }

    void Submit(DrawList& list) override {
        // The panels go only into a list without a camera.
        if (list.camera()) return;
        // Only what this very frame showed: a panel that is no longer built is no longer drawn.
        if (m_frame != Time::FrameCount()) return;
        // The first list to get here closes the frame. Another one in the same frame finds the
        // draw data still there, as ImGui keeps it until the next NewFrame.
        if (m_open) Close();
        const ImDrawData* data = ImGui::GetDrawData();
        if (!data || !data->Valid) return;
        const float height = data->DisplaySize.y;
        const float width = data->DisplaySize.x;
        // The draws are given spans of these indices, so they are kept in a member and not in a
        // local that would end with this call.
        m_indices.resize(data->CmdListsCount);
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList* commands = data->CmdLists[n];
            std::span<Vertex> vertices = list.AllocateVertices(commands->VtxBuffer.Size);
            for (int i = 0; i < commands->VtxBuffer.Size; ++i) {
                const ImDrawVert& in = commands->VtxBuffer[i];
                Vertex& out = vertices[i];
                out.position = {in.pos.x, height - in.pos.y, 0.f};
                out.uv = {in.uv.x, in.uv.y};
                // Red sits in the lowest byte and alpha in the highest, so 0xff0000ff is opaque
                // red.
                out.color = {static_cast<uint8_t>(in.col & 0xff), static_cast<uint8_t>((in.col >> 8) & 0xff),
                             static_cast<uint8_t>((in.col >> 16) & 0xff), static_cast<uint8_t>((in.col >> 24) & 0xff)};
            }
            std::vector<uint32_t>& indices = m_indices[n];
            // Copied to the 32 bits that a `Draw` takes, whatever the width of ImGui's own
            // indices.
            indices.assign(commands->IdxBuffer.begin(), commands->IdxBuffer.end());
            for (int c = 0; c < commands->CmdBuffer.Size; ++c) {
                const ImDrawCmd& command = commands->CmdBuffer[c];
                // A command with a callback stands for a function to run instead of triangles.
                if (command.UserCallback || command.ElemCount == 0) continue;
                const ImVec4 clip = command.ClipRect;
                Draw draw;
                // The list refuses a draw without its material, as where the content lacks it.
                draw.material = m_material.get();
                draw.texture = m_atlas.get();
                // A command's indices count from its own VtxOffset, so its vertices have to start
                // there.
                draw.vertices =
                    std::span<const Vertex>(vertices.data() + command.VtxOffset, vertices.size() - command.VtxOffset);
                draw.indices = std::span<const uint32_t>(indices.data() + command.IdxOffset, command.ElemCount);
                draw.sortingOrder = SORTING_ORDER;
                draw.queue = 5000;
                // From pixels below the top to fractions above the bottom: on a height of 720, a
                // clip from 180 to 540 becomes 0.25 to 0.75. The lower edge therefore comes from
                // `clip.w`.
                draw.mask.clip = Rect::FromMinMax({clip.x / width, (height - clip.w) / height},
                                                  {clip.z / width, (height - clip.y) / height});
                list.Add(draw);
            }
        }
    }

    struct Item {
        std::string label;
        Rect rect;  // from the bottom left
    };

    // Has to follow its widget directly, since it asks ImGui for the rectangle of the last item.
    // It also passes the label to `Want`, so recorded widgets need no call of their own for that.
    void Record(std::string_view label) {
        Want(label);
        const ImVec2 min = ImGui::GetItemRectMin();
        const ImVec2 max = ImGui::GetItemRectMax();
        const float height = ImGui::GetIO().DisplaySize.y;
        // Turning y over swaps the edges: the bottom of the recorded rectangle comes from ImGui's
        // `max.y`.
        m_items.push_back({VisibleLabel(label), Rect::FromMinMax({min.x, height - max.y}, {max.x, height - min.y})});
    }

    // Takes an area measured from the bottom left, so `Begin` and `BeginScrollView` turn theirs
    // over first.
    void RecordWindow(std::string_view title, const Rect& area) { m_windows.emplace_back(VisibleLabel(title), area); }

    /// Gives the panels' font the characters of `text` that it lacks, from the next frame on.
    void Want(std::string_view text) {
        const std::vector<char32_t> wide = WideCharacters(text);
        if (wide.empty()) return;
        // Kept even when its characters were asked for before, because `Unshown` checks these
        // texts against the font as it is.
        m_wideTexts.emplace_back(text);
        // Those that no font has would only be asked for again: the panels show them as "?".
        for (const char32_t character : wide) {
            // `insert` tells whether the character is new, so that only a new one has the atlas
            // built again. Those above U+FFFF are not asked of the font at all; `Unshown` lists
            // their texts instead.
            if (character <= 0xFFFF && m_wanted.insert(character).second) m_wantedGrew = true;
        }
    }

    /// The texts of the last frame that hold a character the panels' font cannot show.
    std::vector<std::string> Unshown() const {
        std::vector<std::string> unshown;
        ImGui::SetCurrentContext(m_context);
        // The wider characters are merged into the first font, so asking that one is enough.
        const ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
        if (!font) return unshown;
        // While a frame is open its own texts are checked, and a character first asked for in it
        // still counts as unshown: the font gets it only when the next frame opens.
        for (const std::string& text : m_open ? m_wideTexts : m_lastWideTexts) {
            const std::vector<char32_t> wide = WideCharacters(text);
            // The plain lookup would hand back the fallback glyph and hide that the character is
            // lacking.
            if (std::ranges::any_of(wide, [&](char32_t c) {
                    return c > 0xFFFF || !font->FindGlyphNoFallback(static_cast<ImWchar>(c));
                }))
                unshown.push_back(text);
        }
        return unshown;
    }

    std::optional<Rect> Find(std::string_view label) const {
        // One frame of slack lets a caller ask before this frame's panels are built. Anything
        // older belongs to panels that are no longer shown.
        if (Time::FrameCount() - m_frame > 1) return {};
        const auto& items = m_open ? m_items : m_lastItems;
        // Goes from the back, so that among items with the same label the one recorded last is
        // found.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            if (item->label == label) return item->rect;
        return {};
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        if (Time::FrameCount() - m_frame > 1) return labels;
        for (const Item& item : m_open ? m_items : m_lastItems) labels.push_back(item.label);
        return labels;
    }

    std::span<const std::pair<std::string, Rect>> LastWindows() const {
        if (Time::FrameCount() - m_frame > 1) return {};
        return m_open ? m_windows : m_lastWindows;
    }

    bool open() const { return m_open; }

    void StopTyping() {
        if (!m_typing) return;
        m_typing = false;
        Input::SetTyping(false);
        ImGui::SetCurrentContext(m_context);
        // If the field stayed active, the next `Close` would find ImGui wanting text and turn
        // typing on again.
        ImGui::ClearActiveID();
    }

private:
    void Close() {
        ImGui::SetCurrentContext(m_context);
        // Ends ImGui's frame and leaves the draw data that `Submit` reads.
        ImGui::Render();
        // A field of the panels that has the keys takes typed text, as a canvas's field does.
        const bool typing = ImGui::GetIO().WantTextInput;
        // Only a change is passed on. Panels without an active field would otherwise switch off,
        // frame after frame, the typing that a canvas's field had asked for.
        if (typing != m_typing) {
            m_typing = typing;
            Input::SetTyping(typing);
        }
        m_open = false;
        m_lastItems = std::move(m_items);
        m_lastWindows = std::move(m_windows);
        m_lastWideTexts = std::move(m_wideTexts);
        // The standard does not promise that a vector is empty after its contents were moved out,
        // so these are cleared outright.
        m_items.clear();
        m_windows.clear();
        m_wideTexts.clear();
        // Asked for again at each closing until it has loaded.
        if (!m_material) m_material = Resources::Load<Material>("UI/Default");
    }

    void FitFont(float screenHeight) {
        // A height of 1080 gives a scale of 1.5 and round(22.5) = 23 pixels; one of 480 stays at 1
        // and 15 pixels.
        const float scale = std::clamp(screenHeight / REFERENCE_HEIGHT, 1.f, 3.f);
        const float pixels = std::round(FONT_PIXELS * scale);
        // Building the atlas is costly, so it is done only for another whole pixel size or for new
        // characters. A small change of the screen's height that rounds to the same size keeps the
        // old one.
        if (m_atlas && pixels == m_fontPixels && !m_wantedGrew) return;
        m_fontPixels = pixels;
        m_wantedGrew = false;
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->Clear();
        ImFontConfig config;
        config.SizePixels = pixels;
        // With no oversampling, whole-pixel advances and the nearest filter below, glyphs keep
        // sharp edges.
        config.OversampleH = config.OversampleV = 1;
        config.PixelSnapH = true;
        io.Fonts->AddFontDefault(&config);
        // Merging adds to the font before it, so the panels' own face has to be in the atlas
        // first.
        AddWideCharacters(pixels);
        unsigned char* pixelsData = nullptr;
        int width = 0, height = 0;
        // This call builds the atlas, so the faces and their ranges have to be complete by now. It
        // gives one byte of coverage for each pixel.
        io.Fonts->GetTexDataAsAlpha8(&pixelsData, &width, &height);
        auto atlas = std::make_shared<Texture>(width, height, TextureFormat::Alpha);
        std::span<uint8_t> bytes = atlas->EditBytes();
        std::copy(pixelsData, pixelsData + static_cast<size_t>(width) * height, bytes.begin());
        atlas->setFilter(TextureFilter::Nearest);
        // A new texture takes the old one's place, because the atlas may come out in another size.
        m_atlas = std::move(atlas);
        io.Fonts->SetTexID(m_atlas.get());
        Style(scale);
    }

    /// The panels' look, its sizes grown by `scale` along with the text.
    static void Style(float scale) {
        ImGuiStyle& style = ImGui::GetStyle();
        // ScaleAllSizes multiplies the sizes it finds, so they start from the defaults each time.
        // Otherwise scaling by 1.5 twice would leave them at 2.25.
        style = ImGuiStyle();
        ImGui::StyleColorsDark();
        style.WindowRounding = 0.f;
        // Set before the scaling, so that it grows as well: 18 becomes 27 at a scale of 1.5.
        style.ScrollbarSize = SCROLLBAR_PIXELS;
        style.Colors[ImGuiCol_WindowBg].w = 0.92f;
        style.ScaleAllSizes(scale);
    }

    static void FeedKeys(ImGuiIO& io) {
        constexpr std::pair<Key, ImGuiKey> KEYS[] = {
            {Key::Tab, ImGuiKey_Tab},
            {Key::Left, ImGuiKey_LeftArrow},
            {Key::Right, ImGuiKey_RightArrow},
            {Key::Up, ImGuiKey_UpArrow},
            {Key::Down, ImGuiKey_DownArrow},
            {Key::Home, ImGuiKey_Home},
            {Key::End, ImGuiKey_End},
            {Key::Delete, ImGuiKey_Delete},
            {Key::Backspace, ImGuiKey_Backspace},
            {Key::Return, ImGuiKey_Enter},
            {Key::Escape, ImGuiKey_Escape},
            {Key::PageUp, ImGuiKey_PageUp},
            {Key::PageDown, ImGuiKey_PageDown},
            {Key::A, ImGuiKey_A},
            {Key::C, ImGuiKey_C},
            {Key::V, ImGuiKey_V},
            {Key::X, ImGuiKey_X},
            {Key::Z, ImGuiKey_Z},
        };
        // The panels' own key numbers are the engine's.
        for (const auto& [key, imKey] : KEYS) {
            const int index = static_cast<int>(key);
            // `KeyMap` tells ImGui which entry of `KeysDown` belongs to its key, so the engine's
            // key numbers have to stay below the size of that array.
            io.KeyMap[imKey] = index;
            io.KeysDown[index] = Input::IsHeld(key) || Input::WasPressed(key);
        }
        io.KeyCtrl = Input::IsHeld(Key::LeftControl) || Input::IsHeld(Key::RightControl);
        io.KeyShift = Input::IsHeld(Key::LeftShift) || Input::IsHeld(Key::RightShift);
        // Strokes of plain keys have no text and are passed over here; the keys listed above reach
        // ImGui through `KeysDown`.
        for (const Keystroke& stroke : Input::keystrokes())
            if (!stroke.text.empty()) io.AddInputCharactersUTF8(stroke.text.c_str());
    }

    ImGuiContext* m_context = nullptr;
    // What the panels last asked of `Input::SetTyping`, not whether anyone at all is typing.
    bool m_typing = false;
    // The engine frame in which `Touch` last opened a frame of panels, and -1 before the first.
    int64_t m_frame = -1;
    bool m_open = false;
    /// Merges into the panels' face the characters that texts shown on them asked for, each from the first font that
    /// has it.
    void AddWideCharacters(float pixels) {
        // The old ranges may go now, since `FitFont` has already cleared the fonts that pointed to
        // them.
        m_ranges.clear();
        if (m_wanted.empty()) return;
        const std::shared_ptr<Font> wider = Resources::Load<Font>(WIDER_FONT);
        // Without that font the panels keep their own face alone.
        if (!wider) return;
        std::map<const Font*, ImFontGlyphRangesBuilder> byFont;
        for (const char32_t character : m_wanted) {
            const Font& font = wider->FontFor(character);
            // Leaves out a character that even the chosen font lacks.
            if (font.typeface() && font.typeface()->Has(character))
                byFont[&font].AddChar(static_cast<ImWchar>(character));
        }
        ImGuiIO& io = ImGui::GetIO();
        for (auto& [font, builder] : byFont) {
            // ImGui keeps a pointer to the ranges until the atlas is built. A list leaves its
            // elements in place as it grows, where a vector might move them and leave that pointer
            // dangling.
            ImVector<ImWchar>& ranges = m_ranges.emplace_back();
            builder.BuildRanges(&ranges);
            ImFontConfig config;
            config.MergeMode = true;
            // One file may hold several faces, and this picks the right one.
            config.FontNo = font->faceIndex();
            config.OversampleH = config.OversampleV = 1;
            config.PixelSnapH = true;
            io.Fonts->AddFontFromFileTTF(font->file().c_str(), pixels, &config, ranges.Data);
        }
    }

    float m_fontPixels = 0.f;
    // Only grows, so a panel that comes back finds its characters in the font without another
    // build.
    std::set<char32_t> m_wanted;
    bool m_wantedGrew = false;
    /// This frame's and the last frame's texts that have characters beyond the first 128.
    std::vector<std::string> m_wideTexts;
    std::vector<std::string> m_lastWideTexts;
    /// Each font's characters, which the atlas reads when it is built.
    std::list<ImVector<ImWchar>> m_ranges;
    std::shared_ptr<Texture> m_atlas;
    std::shared_ptr<Material> m_material;
    std::vector<std::vector<uint32_t>> m_indices;
    // Filled while the frame is open and handed over to `m_lastItems` by `Close`, so there is
    // something to answer from between two frames.
    std::vector<Item> m_items;
    std::vector<Item> m_lastItems;
    std::vector<std::pair<std::string, Rect>> m_windows;
    std::vector<std::pair<std::string, Rect>> m_lastWindows;
};

/// Lives as long as the process, which also keeps it reachable for the leak checker.
Context* s_context = nullptr;

/// With this engine frame's frame of panels open.
Context& Current() {
    if (!s_context) s_context = new Context;
    // Called for each widget, since any of them may be the first of its frame.
    s_context->Touch();
    return *s_context;
}

}  // namespace

namespace Gui {

// Places the window anew in each frame, from an area measured from the top left. ImGui wants `End`
// called whatever this returns; false only means that the contents can be skipped.
bool Begin(std::string_view title, const Rect& area, bool titleBar, bool padded) {
    Context& context = Current();
    ImGui::SetNextWindowPos(ImVec2(area.x, area.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(area.width, area.height), ImGuiCond_Always);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings;
    if (!titleBar) flags |= ImGuiWindowFlags_NoTitleBar;
    const float height = ImGui::GetIO().DisplaySize.y;
    // On a screen 720 high, an area at y 20 that is 100 tall is recorded at y 600.
    context.RecordWindow(title, Rect(area.x, height - area.y - area.height, area.width, area.height));
    // The padding grows with the panels' text; a window without it gives its items the same room at any size.
    if (!padded) ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.f, 0.f));
    const bool shown = ImGui::Begin(Label(title).c_str(), nullptr, flags);
    // Popped as soon as the window has taken it, so that windows opened inside keep the usual
    // padding.
    if (!padded) ImGui::PopStyleVar();
    return shown;
}

void End() {
    ImGui::End();
}

// A window that scrolls over `content`, a size the caller gives instead of ImGui measuring the
// items. Like `Begin`, it needs an `End` whatever it returns. Both bars are there even if
// everything fits, so the visible room does not depend on the content.
bool BeginScrollView(std::string_view title, const Rect& area, Vec2 content) {
    Context& context = Current();
    ImGui::SetNextWindowPos(ImVec2(area.x, area.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(area.width, area.height), ImGuiCond_Always);
    ImGui::SetNextWindowContentSize(ToIm(content));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoTitleBar |
                                   ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_AlwaysVerticalScrollbar |
                                   ImGuiWindowFlags_AlwaysHorizontalScrollbar;
    const float height = ImGui::GetIO().DisplaySize.y;
    context.RecordWindow(title, Rect(area.x, height - area.y - area.height, area.width, area.height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.f, 0.f));
    const bool shown = ImGui::Begin(Label(title).c_str(), nullptr, flags);
    ImGui::PopStyleVar();
    return shown;
}

// Goes through `Current` first, so that the style is already scaled to this frame's screen when it
// is read.
float ScrollbarSize() {
    Current();
    return ImGui::GetStyle().ScrollbarSize;
}

// `EndChild` is due whatever this returns, unlike the ends of tab bars, tab items and tables.
bool BeginChild(std::string_view id, Vec2 size, bool border) {
    Current();
    return ImGui::BeginChild(Label(id).c_str(), ToIm(size), border);
}

void EndChild() {
    ImGui::EndChild();
}

// The scroll functions speak of the window being built, so they belong between its beginning and
// end.
float ScrollX() {
    return ImGui::GetScrollX();
}

float ScrollY() {
    return ImGui::GetScrollY();
}

float ScrollMaxY() {
    return ImGui::GetScrollMaxY();
}

void SetScrollY(float y) {
    ImGui::SetScrollY(y);
}

void ScrollToBottom() {
    // Brings the current place of the cursor to the lower edge of the view, so it has to come
    // after the content it should show.
    ImGui::SetScrollHereY(1.f);
}

void Text(std::string_view text) {
    Context& context = Current();
    // Unformatted, so a "%" in the text is shown as it is; given the end, ImGui needs no closing
    // zero.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    context.Record(text);
}

void TextColored(const Color& color, std::string_view text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ToIm(color));
    Text(text);
    ImGui::PopStyleColor();
}

void TextWrapped(std::string_view text) {
    // A position of 0 wraps at the right edge of the window's content.
    ImGui::PushTextWrapPos(0.f);
    Text(text);
    ImGui::PopTextWrapPos();
}

void LabelText(std::string_view label, std::string_view text) {
    // Asks for the characters without recording an item, so `FindItem` does not find this text.
    Current().Want(text);
    // The "%s" keeps the text from being read as a format.
    ImGui::LabelText(Label(label).c_str(), "%s", std::string(text).c_str());
}

void Separator() {
    ImGui::Separator();
}

void SameLine(float offset) {
    ImGui::SameLine(offset);
}

void Spacing() {
    ImGui::Spacing();
}

void Indent() {
    ImGui::Indent();
}

void Unindent() {
    ImGui::Unindent();
}

Vec2 ContentRegionAvail() {
    const ImVec2 room = ImGui::GetContentRegionAvail();
    return {room.x, room.y};
}

void SetCursorPos(Vec2 position) {
    ImGui::SetCursorPos(ToIm(position));
}

void SetNextItemWidth(float width) {
    ImGui::SetNextItemWidth(width);
}

float LineHeight() {
    // The step from one framed widget to the next, which is more than the height of bare text.
    return ImGui::GetFrameHeightWithSpacing();
}

void BeginDisabled(bool disabled) {
    ImGui::BeginDisabled(disabled);
}

void EndDisabled() {
    ImGui::EndDisabled();
}

void PushId(std::string_view id) {
    ImGui::PushID(id.data(), id.data() + id.size());
}

void PushId(int id) {
    ImGui::PushID(id);
}

void PopId() {
    ImGui::PopID();
}

bool Button(std::string_view label, Vec2 size) {
    Context& context = Current();
    const bool pressed = ImGui::Button(Label(label).c_str(), ToIm(size));
    context.Record(label);
    return pressed;
}

void ProgressBar(float fraction, const Color& fill, std::string_view overlay, float width) {
    Context& context = Current();
    const std::string text(overlay);
    // ImGui paints the filled part of a progress bar in its histogram colour.
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ToIm(fill));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.f, 0.f, 0.f, 1.f));
    // With a null overlay ImGui writes the percentage itself. That text is not recorded below.
    ImGui::ProgressBar(std::clamp(fraction, 0.f, 1.f), ImVec2(width, 0.f), text.empty() ? nullptr : text.c_str());
    ImGui::PopStyleColor(2);
    if (!text.empty()) context.Record(text);
}

bool Checkbox(std::string_view label, bool& value) {
    Context& context = Current();
    const bool changed = ImGui::Checkbox(Label(label).c_str(), &value);
    context.Record(label);
    return changed;
}

bool SliderFloat(std::string_view label, float& value, float min, float max, std::string_view format) {
    Context& context = Current();
    // The limits bind the dragging; ImGui lets a number typed in after a Ctrl+click go beyond
    // them.
    const bool changed = ImGui::SliderFloat(Label(label).c_str(), &value, min, max, Label(format).c_str());
    context.Record(label);
    return changed;
}

bool SliderInt(std::string_view label, int& value, int min, int max) {
    Context& context = Current();
    const bool changed = ImGui::SliderInt(Label(label).c_str(), &value, min, max);
    context.Record(label);
    return changed;
}

bool InputInt(std::string_view label, int& value) {
    Context& context = Current();
    const bool changed = ImGui::InputInt(Label(label).c_str(), &value);
    context.Record(label);
    return changed;
}

bool InputFloat(std::string_view label, float& value, std::string_view format) {
    Context& context = Current();
    // Steps of 0 leave out the plus and minus buttons, which `InputInt` does show.
    const bool changed = ImGui::InputFloat(Label(label).c_str(), &value, 0.f, 0.f, Label(format).c_str());
    context.Record(label);
    return changed;
}

bool InputText(std::string_view label, std::string& text) {
    Context& context = Current();
    constexpr size_t ROOM = 512;
    std::array<char, ROOM> buffer{};
    // The field edits a copy of at most 511 bytes, as one of the 512 is kept for the ending zero.
    // `text` itself is written only when the player changes something.
    const size_t length = std::min(text.size(), ROOM - 1);
    std::copy_n(text.begin(), length, buffer.begin());
    const bool changed = ImGui::InputText(Label(label).c_str(), buffer.data(), buffer.size());
    context.Record(label);
    if (changed) text = buffer.data();
    return changed;
}

bool Combo(std::string_view label, int& index, std::span<const std::string> choices) {
    Context& context = Current();
    // An index outside the choices, such as -1 for none, shows an empty preview instead of reading
    // past the span.
    const char* preview = index >= 0 && index < static_cast<int>(choices.size()) ? choices[index].c_str() : "";
    // Asked for even while the list is closed, so that the font has the characters by the time it
    // opens.
    for (const std::string& choice : choices) context.Want(choice);
    bool changed = false;
    if (ImGui::BeginCombo(Label(label).c_str(), preview)) {
        context.Record(label);
        for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
            // The number tells apart choices that have the same text, which ImGui would otherwise
            // take for one item.
            ImGui::PushID(i);
            // Picking the choice that is already set does not count as a change.
            if (ImGui::Selectable(choices[i].c_str(), i == index) && i != index) {
                index = i;
                changed = true;
            }
            context.Record(choices[i]);
            ImGui::PopID();
        }
        ImGui::EndCombo();
    } else {
        context.Record(label);
    }
    return changed;
}

bool Selectable(std::string_view label, bool selected) {
    Context& context = Current();
    const bool pressed = ImGui::Selectable(Label(label).c_str(), selected);
    context.Record(label);
    return pressed;
}

bool TabButton(std::string_view label, bool selected) {
    Context& context = Current();
    const ImGuiStyle& style = ImGui::GetStyle();
    // A plain button in a tab's colours. Which one is selected is for the caller to remember.
    ImGui::PushStyleColor(ImGuiCol_Button, selected ? style.Colors[ImGuiCol_TabActive] : style.Colors[ImGuiCol_Tab]);
    const bool pressed = ImGui::Button(Label(label).c_str());
    ImGui::PopStyleColor();
    context.Record(label);
    return pressed;
}

float ButtonWidth(std::string_view label) {
    Current();
    const std::string visible = VisibleLabel(label);
    // The visible text plus the padding on both sides, which is the width ImGui gives a button
    // that has no size set; "Save##7" is measured as "Save".
    return ImGui::CalcTextSize(visible.c_str()).x + 2.f * ImGui::GetStyle().FramePadding.x;
}

float ItemSpacing() {
    Current();
    return ImGui::GetStyle().ItemSpacing.x;
}

bool CollapsingHeader(std::string_view label, bool openAtFirst) {
    Context& context = Current();
    // ImGui remembers by the label whether the header is open, so `openAtFirst` counts only the
    // first time it is shown.
    const bool open = ImGui::CollapsingHeader(Label(label).c_str(), openAtFirst ? ImGuiTreeNodeFlags_DefaultOpen : 0);
    context.Record(label);
    return open;
}

bool BeginTabBar(std::string_view id) {
    Current();
    // Tabs that do not fit scroll instead of shrinking. `EndTabBar` is due only when this returns
    // true.
    return ImGui::BeginTabBar(Label(id).c_str(), ImGuiTabBarFlags_FittingPolicyScroll);
}

bool BeginTabItem(std::string_view label, bool select) {
    Context& context = Current();
    // `select` forces the tab in each frame it is passed, so passing it constantly would keep the
    // player from switching. `EndTabItem` is due only when this returns true.
    const bool shown = ImGui::BeginTabItem(Label(label).c_str(), nullptr, select ? ImGuiTabItemFlags_SetSelected : 0);
    context.Record(label);
    return shown;
}

void EndTabItem() {
    ImGui::EndTabItem();
}

void EndTabBar() {
    ImGui::EndTabBar();
}

bool BeginTable(std::string_view id, int columns) {
    Current();
    // The columns share the width equally. `EndTable` is due only when this returns true.
    return ImGui::BeginTable(Label(id).c_str(), columns, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchSame);
}

void TableNextColumn() {
    // Goes on to the next cell, and to a new row after the last column, so rows need no call of
    // their own.
    ImGui::TableNextColumn();
}

void EndTable() {
    ImGui::EndTable();
}

void StopTyping() {
    if (s_context) s_context->StopTyping();
}

bool WantsPointer() {
    // The context is tested first, as ImGui has no IO without one. The test for windows keeps a
    // wish left over from panels that are gone from holding on to the pointer.
    return s_context && !s_context->LastWindows().empty() && ImGui::GetIO().WantCaptureMouse;
}

bool WantsKeys() {
    return s_context && !s_context->LastWindows().empty() && ImGui::GetIO().WantTextInput;
}

std::optional<Rect> FindItem(std::string_view label) {
    // Asking neither makes a context nor opens a frame, so a lookup does not change what is shown.
    if (!s_context) return {};
    return s_context->Find(label);
}

std::vector<std::string> Labels() {
    return s_context ? s_context->Labels() : std::vector<std::string>();
}

std::vector<std::string> Unshown() {
    return s_context ? s_context->Unshown() : std::vector<std::string>();
}

std::span<const std::pair<std::string, Rect>> Windows() {
    if (!s_context) return {};
    // The span leads into the context's own list, so it is good only until the panels' frame is
    // next opened or closed.
    return s_context->LastWindows();
}

float FontSize() {
    Current();
    return ImGui::GetFontSize();
}

float TextWidth(std::string_view text) {
    Current();
    // Counts the text in full, including anything from "##" on, unlike `ButtonWidth`. For several
    // lines it is the widest one.
    return ImGui::CalcTextSize(text.data(), text.data() + text.size()).x;
}

}  // namespace Gui

}  // namespace engine
