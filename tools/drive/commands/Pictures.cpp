// Commands and values about what is drawn.

#include <optional>

#include "drive/Driver.h"
#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "launcher/WindowSize.h"

namespace drive {
namespace {

constexpr double USUAL_TOLERANCE = 0.04;

std::shared_ptr<Texture> lastScreenshot;

void Screenshot(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word() + ".png";
    if (!Files::IsPlainName(name)) Fail("a screenshot's name cannot hold a folder");
    lastScreenshot = Screen::Capture();
    const FileStatus status = Files::Write(driver.outFolder() / name, lastScreenshot->EncodePng());
    if (!status) Fail("the screenshot was not saved: {}", status.message);
}

void ExpectPixel(Driver&, Arguments& arguments) {
    const double x = arguments.Number();
    const double y = arguments.Number();
    arguments.Require("is");
    const bool wanted = !arguments.Take("not");
    const std::optional<Color> color = Color::Parse(arguments.Word());
    if (!color) Fail("that is not a colour");
    const double tolerance = arguments.Take("+-") ? arguments.Number() : USUAL_TOLERANCE;
    if (!lastScreenshot) Fail("no screenshot has been taken");

    const Color found = lastScreenshot->GetPixel(static_cast<int>(x * lastScreenshot->width()),
                                                 static_cast<int>(y * lastScreenshot->height()));
    const Vec3 off = Vec3::Abs(found.rgb() - color->rgb());
    if ((std::max({off.x, off.y, off.z}) <= tolerance) != wanted) Fail("it is #{}", found.ToHex(false));
}

/// The colour of the last screenshot where the one of the active ones that stands nearest the middle of the picture
/// stands, as {x, y, z}: clear of the head-up display when any is.
Json ShotColorAt(const std::string& path) {
    if (!lastScreenshot) Fail("no screenshot has been taken");
    const Ptr<Camera> camera = Camera::Main();
    if (!camera) Fail("there is no camera");
    std::optional<Vec2> nearest;
    for (const SceneObject* object : FindObjects(path)) {
        if (!object->activeInHierarchy()) continue;
        const Vec3 point = camera->WorldToViewportPoint(object->transform().position());
        if (point.z <= 0.f || point.x < 0.f || point.x >= 1.f || point.y < 0.f || point.y >= 1.f) continue;
        const Vec2 middle{0.5f, 0.5f};
        if (!nearest || (point.xy() - middle).length() < (*nearest - middle).length()) nearest = point.xy();
    }
    if (!nearest) Fail("the camera sees no {}", path);
    const Color found = lastScreenshot->GetPixel(static_cast<int>(nearest->x * lastScreenshot->width()),
                                                 static_cast<int>(nearest->y * lastScreenshot->height()));
    return Json::Object({{"x", found.r}, {"y", found.g}, {"z", found.b}});
}

/// "as given" goes back to the size that the run was started with, so that a script which looks at another shape for a
/// moment goes on at the one it is played at.
void ResizeWindow(Driver& driver, Arguments& arguments) {
    const auto size = arguments.Take("as given") ? driver.givenWindow() : launcher::WindowSize::Parse(arguments.Word());
    Screen::SetSize(size.width, size.height);
    driver.Step();
}

/// The screen as it stands at its own shape, then at 4:3 ("NAME_4_3") and 21:9 ("NAME_21_9"); "and in English" takes
/// the three again in English ("NAME_en" ...) and goes back to Chinese.
void Screenshots(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    const bool english = arguments.Take("and in English");
    const std::string ownSize = fmt::format("{}x{}", Screen::Width(), Screen::Height());
    const auto shapes = [&](const std::string& base) {
        driver.Execute("screenshot " + base);
        for (const auto& [size, suffix] : {std::pair{"1024x768", "_4_3"}, std::pair{"1680x720", "_21_9"}}) {
            driver.Execute(fmt::format("window {}", size));
            driver.Execute("wait 2 frames");
            driver.Execute("screenshot " + base + suffix);
        }
        driver.Execute("window " + ownSize);
        driver.Execute("wait 2 frames");
    };
    shapes(name);
    if (!english) return;
    driver.Execute("language lang_english");
    driver.Execute("wait 1s");
    shapes(name + "_en");
    driver.Execute("language lang_chinese");
    driver.Execute("wait 1s");
}

}  // namespace

DRIVE_COMMAND("screenshot", "NAME", Screenshot)
DRIVE_COMMAND("screenshots", "NAME [and in English]", Screenshots)
DRIVE_COMMAND("expect pixel", "X Y is [not] \"COLOR\" [+- TOLERANCE]", ExpectPixel)
DRIVE_COMMAND("window", "WxH|as given", ResizeWindow)

DRIVE_QUERY("shot.at", ShotColorAt)
DRIVE_VALUE("screen.width", Screen::Width())
DRIVE_VALUE("screen.height", Screen::Height())
DRIVE_VALUE("triangles", Graphics::Statistics().triangles)
DRIVE_VALUE("draws", Graphics::Statistics().draws)

}  // namespace drive
