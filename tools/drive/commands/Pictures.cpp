// Commands and values about what is drawn.

#include "drive/Driver.h"
#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "launcher/WindowSize.h"

namespace drive {
namespace {

void Screenshot(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word() + ".png";
    if (!Files::IsPlainName(name)) Fail("a screenshot's name cannot hold a folder");
    if (const FileStatus status = Files::CreateFolder(driver.outFolder()); !status) Fail("{}", status.message);
    if (!Screen::SaveScreenshot(driver.outFolder() / name)) Fail("the screenshot was not saved");
}

void ResizeWindow(Driver& driver, Arguments& arguments) {
    const auto size = launcher::WindowSize::Parse(arguments.Word());
    Screen::SetSize(size.width, size.height);
    driver.Step();
}

}  // namespace

DRIVE_COMMAND("screenshot", "NAME", Screenshot)
DRIVE_COMMAND("window", "WxH", ResizeWindow)

DRIVE_VALUE("screen.width", Screen::Width())
DRIVE_VALUE("screen.height", Screen::Height())

}  // namespace drive
