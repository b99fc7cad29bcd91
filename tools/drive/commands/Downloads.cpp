// Downloads, for galleries. All that the game needs ships with it, so these are acted out.

#include "drive/Driver.h"
#include "game/assets/downloadables/MockHandle.h"
#include "game/assets/flow/AssetsDownloadFlow.h"

namespace drive {
namespace {

using game::Downloadables::Handle;

// 50 MiB, that is 52,428,800 bytes. The shift is done in int, so a count of 2048 or more would no
// longer fit.
constexpr int64_t PRETENDED_BYTES = 50 << 20;

// Steps no frame itself; the script has to let time pass afterwards.
void Download(Driver&, Arguments& arguments) {
    arguments.Require("with");
    const auto widget = FindObject(arguments.Word()).GetComponent<game::AssetsDownloadFlow>();
    if (!widget) Fail("it is no download widget");
    arguments.Require("in");
    const double seconds = arguments.Number();
    const auto handle = std::make_shared<game::Downloadables::AllDownloadablesMockHandle>(0, PRETENDED_BYTES, seconds);
    if (arguments.Take("failing")) {
        const std::optional<Handle::EError> error = ParseEnum<Handle::EError>(arguments.Word());
        if (!error) Fail("there is no such error");
        handle->SetIsPermissionRequested(true);
        // Half of the stated length: `in 10 failing ERROR` gives 5 here.
        handle->AddAction(seconds / 2, *error);
    }
    // Handed over only now, so a misspelt error name fails with the widget still untouched.
    widget->InitWithHandle(handle);
    widget->OpenPopupIfNeeded();
}

}  // namespace

DRIVE_COMMAND("download", "with WIDGET in SECONDS [failing ERROR]", Download)

}  // namespace drive
