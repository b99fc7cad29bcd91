// A player who does anything at all: taps, keys, drags, pauses and resizes, chosen by the seed, across the menu and
// runs alike. After every step some control must come within reach, for a screen with no way out is a dead end.
#include "drive/Driver.h"
#include "drive/Touch.h"
#include "drive/core/Expression.h"
#include "engine/device/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"

namespace drive {
namespace {

/// The game may take as long as this to show a control again: a level can load, a countdown run, a dragon die.
constexpr Duration WAY_OUT_PATIENCE{.seconds = 60};
/// How a frame asked for once the game has quit fails.
constexpr const char* QUIT = "the game has quit";

/// The keys that the game reads, and some that it does not.
constexpr Key KEYS[]{Key::Escape, Key::Return, Key::Space, Key::Up, Key::Down, Key::Left,
                     Key::Right,  Key::X,      Key::Tab,   Key::A,  Key::F1};
/// Windows that a desktop player might give the game: wide, tall, small and large.
constexpr std::pair<int, int> SIZES[]{{1280, 720}, {800, 600}, {1920, 1080}, {640, 960}, {2560, 1080}, {1024, 768}};

/// What the monkey has done so far, kept among the script's values so that it lasts through the game quitting.
struct Tally {
    explicit Tally(Json& variables) : json(Open(variables)) {}
    Json json;

    static Json Open(Json& variables) {
        if (!variables.isObject()) variables = Json::Object();
        return variables.EnsureObject("monkey");
    }

    int64_t Get(std::string_view name) const { return json[name].AsLong(); }
    void Count(std::string_view name) { json.Set(name, Get(name) + 1); }
};

Duration Seconds(Driver& driver, float least, float most) {
    return {.seconds = driver.random().Range(least, most)};
}

Vec2 AnyPoint(Driver& driver) {
    return Vec2(driver.random().Value(), driver.random().Value()) * Screen::Size();
}

/// Whatever takes taps and is in reach.
std::vector<Vec2> WaysOut() {
    std::vector<Vec2> points = ReachableControls();
    std::ranges::copy(ReachableTapAreas(), std::back_inserter(points));
    return points;
}

void TapControl(Driver& driver) {
    const std::vector<Vec2> controls = WaysOut();
    Click(driver,
          controls.empty() ? AnyPoint(driver) : controls[driver.random().Range(0, static_cast<int>(controls.size()))]);
}

/// The buttons that lead from the menu into a run, which a player seeks out more often than the rest.
constexpr std::string_view TO_A_RUN[]{"PF_PopupTutorialControls/play", "PF_MissionsScreen/BtnPlay", "ButtonPlay",
                                      "BtnPlay"};

/// Goes back out of whatever covers the way, a few times if need be, and on by the first of those buttons in reach.
void HeadForARun(Driver& driver) {
    constexpr int TRIES = 6;
    constexpr Duration SETTLING{.seconds = 1};
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        for (const std::string_view path : TO_A_RUN) {
            SceneObject* button = FindActiveObject(path);
            if (button && Obstacle(*button).empty()) return Click(driver, ScreenPointOf(*button));
        }
        Send(driver, {input::KeyChange{Key::Escape}});
        Send(driver, {input::KeyChange{Key::Escape, false}});
        driver.Run(SETTLING);
        if (Engine::quitRequested()) return;
    }
}

void PressKeys(Driver& driver) {
    const auto pick = [&] { return KEYS[driver.random().Range(0, static_cast<int>(std::size(KEYS)))]; };
    const Key first = pick();
    // Now and then two at once, as an arrow and the boost.
    const std::optional<Key> second = driver.random().Value() < 0.3f ? std::optional(pick()) : std::nullopt;
    Send(driver, {input::KeyChange{first}});
    if (second) Send(driver, {input::KeyChange{*second}});
    driver.Run(Seconds(driver, 0, 3));
    if (second) Send(driver, {input::KeyChange{*second, false}});
    Send(driver, {input::KeyChange{first, false}});
}

/// A thumb put down, moved about and lifted, which steers in a run and drags or scrolls in the menu.
void Drag(Driver& driver) {
    constexpr int MOVES = 6;
    Vec2 point = AnyPoint(driver);
    Send(driver, {input::MouseMove{point}, input::MouseChange{}});
    for (int move = 0; move < MOVES; ++move) {
        point = Vec2::Lerp(point, AnyPoint(driver), 0.3f);
        Send(driver, {input::MouseMove{point}});
        driver.Run(Seconds(driver, 0, 0.5f));
    }
    Send(driver, {input::MouseChange{.down = false}});
}

void Scroll(Driver& driver) {
    Send(driver, {input::MouseMove{AnyPoint(driver)}, input::Wheel{{0.f, driver.random().Range(-5.f, 5.f)}}});
}

/// The window loses the focus and gets it back, as when the player turns to something else.
void LookAway(Driver& driver) {
    Engine::SetFocused(false);
    driver.Run(Seconds(driver, 0, 3));
    Engine::SetFocused(true);
}

void Resize(Driver& driver) {
    const auto [width, height] = SIZES[driver.random().Range(0, static_cast<int>(std::size(SIZES)))];
    Screen::SetSize(width, height);
    driver.Step();
}

void Idle(Driver& driver) {
    driver.Run(Seconds(driver, 0.2f, 5));
}

struct Step {
    std::string_view name;
    float weight;
    void (*act)(Driver&);
};

constexpr Step STEPS[]{
    {"taps", 45, TapControl},
    {"taps anywhere", 8, [](Driver& d) { Click(d, AnyPoint(d)); }},
    {"heads for a run", 10, HeadForARun},
    {"keys", 18, PressKeys},
    {"drags", 10, Drag},
    {"scrolls", 3, Scroll},
    {"pauses", 8, Idle},
    {"looks away", 4, LookAway},
    {"resizes", 4, Resize},
};

const Step& PickStep(Driver& driver) {
    float total = 0;
    for (const Step& step : STEPS) total += step.weight;
    float left = driver.random().Range(0.f, total);
    for (const Step& step : STEPS) {
        if ((left -= step.weight) <= 0) return step;
    }
    return STEPS[0];
}

bool InARun() {
    const Ptr<game::GameSceneController> run = game::InstanceManager::gameSceneController();
    return run && run->state() == game::RunState::RUNNING;
}

/// Counts the steps after which each menu screen stood, and each popup was open, so that the tally shows how much of
/// the game the monkey has been through.
void CountWhereItIs(Driver& driver, Tally& tally) {
    const auto count = [](Json counts, const std::string& name) {
        if (!name.empty()) counts.Set(name, counts[name].AsLong() + 1);
    };
    count(tally.json.EnsureObject("screens"), Expression("menu.screen", driver.variables()).Evaluate().AsString());
    const Json popups = Expression("popups", driver.variables()).Evaluate();
    for (const Json& popup : popups.items()) count(tally.json.EnsureObject("popups"), popup.AsString());
}

/// Where the game stood: its scene, the menu's screen and the popups open, as "scene / screen / popup, popup".
std::string WhereItIs(Driver& driver) {
    std::string where(Scenes::active().name());
    if (const std::string screen = Expression("menu.screen", driver.variables()).Evaluate().AsString(); !screen.empty())
        where += " / " + screen;
    const Json popups = Expression("popups", driver.variables()).Evaluate();
    for (size_t i = 0; i < popups.size(); ++i) where += (i == 0 ? " / " : ", ") + popups[i].AsString();
    return where;
}

/// Plays steps until there have been COUNT in all, through any number of launches: when the game quits, as a player
/// may make it, it is started again and the monkey goes on.
void Monkey(Driver& driver, Arguments& arguments) {
    const auto count = static_cast<int64_t>(arguments.Number());
    arguments.Require("steps");
    Tally tally(driver.variables());
    bool wasInARun = InARun();
    while (tally.Get("steps") < count) {
        const Step& step = PickStep(driver);
        tally.Count("steps");
        tally.Count(step.name);
        const std::string where = WhereItIs(driver);
        try {
            step.act(driver);
            if (!driver.RunUntil([] { return Engine::quitRequested() || !WaysOut().empty(); }, WAY_OUT_PATIENCE)) {
                if (Engine::options().display != EngineOptions::Display::None) driver.Execute("screenshot dead_end");
                Fail("after step {} ({}), nothing that takes taps has been within reach for {} s", tally.Get("steps"),
                     step.name, WAY_OUT_PATIENCE.seconds);
            }
        } catch (const std::runtime_error& error) {
            if (!Engine::quitRequested() || error.what() != std::string_view(QUIT)) throw;
        }
        if (Engine::quitRequested()) {
            tally.Count("quits");
            // Which step made the game quit, and from where, so that a quit that no player asked for can be told.
            tally.json.EnsureArray("quit after")
                .Add(Json(fmt::format("step {} ({}) on {}", tally.Get("steps"), step.name, where)));
            return driver.RestartOnThisLine();
        }
        const bool inARun = InARun();
        if (inARun && !wasInARun) tally.Count("runs");
        wasInARun = inARun;
        Json scenes = tally.json.EnsureObject("scenes");
        scenes.Set(Scenes::active().name(), scenes[Scenes::active().name()].AsLong() + 1);
        CountWhereItIs(driver, tally);
    }
}

}  // namespace

DRIVE_COMMAND("monkey", "COUNT steps", Monkey)

}  // namespace drive
