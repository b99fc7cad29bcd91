// Stages the share screens as their callers set them up, and reads the phone's gallery.

#include "drive/Driver.h"
#include "drive/core/QrReader.h"
#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "game/app/SceneController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/share/ShareScreenDragon.h"
#include "game/platform/share/ShareScreenHighScore.h"
#include "game/platform/share/ShareScreenPet.h"
#include "game/platform/share/ShareScreenQuest.h"
#include "game/platform/share/ShareScreenTournament.h"
#include "game/platform/share/ShareScreensManager.h"
#include "standin/phone/Gallery.h"
#include "standin/phone/Phone.h"

namespace drive {
namespace {

using namespace game;

// A null from the cast covers a screen of another class, so a location that does not fit its
// branch fails the script here, before any Init is called on it.
template <class T>
Ptr<T> Screen(const std::string& location) {
    const Ptr<T> screen = dynamic_cast<T*>(ShareScreensManager::GetShareScreen(location).get());
    if (!screen) Fail("the share location \"{}\" has no share screen of that kind", location);
    return screen;
}

// Each branch keeps the screen in its own class, because Init takes different parameters in each,
// and then hands it on as an IShareScreen, which is all that the picture needs.
void Share(Driver& driver, Arguments& arguments) {
    const std::string location = arguments.Word();
    Camera* camera = SceneController::GetMainCameraForCurrentScene().get();
    const Shared<IDragonData> dragon = DragonManager::CurrentDragon();
    Ptr<IShareScreen> screen;
    if (location == "dragon" || location == "dragon_acquired" || location == "skin_acquired") {
        const auto kind = Screen<ShareScreenDragon>(location);
        // Of the three locations that share this screen, only "dragon" passes false here; the two
        // acquired ones pass true.
        kind->Init(location, camera, dragon, location != "dragon", nullptr);
        screen = kind;
    } else if (location == "high_score") {
        const auto kind = Screen<ShareScreenHighScore>(location);
        // The score is read as a double and cut to a whole number, so 1234.9 becomes 1234, and
        // whole scores stay exact up to 2 to the power of 53.
        kind->Init(location, camera, static_cast<int64_t>(arguments.Number()), dragon);
        screen = kind;
    } else if (location == "pet_acquired") {
        const auto kind = Screen<ShareScreenPet>(location);
        kind->Init(location, camera, arguments.Word(), nullptr);
        screen = kind;
    } else if (location == "quest" || location == "quest_contribution") {
        const auto kind = Screen<ShareScreenQuest>(location);
        kind->Init(location, camera, location == "quest_contribution");
        screen = kind;
    } else {
        // Any location not named above ends up here, a misspelt one included, so it is Screen that
        // has to refuse it.
        const auto kind = Screen<ShareScreenTournament>(location);
        kind->Init(location, camera);
        screen = kind;
    }
    screen->TakePicture(IShareScreen::CaptureMode::RENDER_TEXTURE);
    driver.Step();
}

/// The newest picture in the phone's gallery, as a phone's camera reads it: its size and the texts of its QR codes;
/// none while the gallery is empty.
Json NewestInGallery() {
    const std::vector<std::filesystem::path>& saved = standin::Phone::current()->gallery().saved();
    if (saved.empty()) return Json();
    // This relies on the gallery adding new pictures at the end of its list.
    const std::filesystem::path& newest = saved.back();
    const std::optional<std::string> bytes = Files::Read(newest);
    if (!bytes) Fail("the gallery's {} cannot be read", newest.string());
    const std::shared_ptr<Texture> picture = Texture::Decode(*bytes, newest.filename().string());
    if (!picture) Fail("the gallery's {} is no picture", newest.string());
    // The array is there even if no code is found, so a script can ask for gallery.newest.qr.size
    // and compare it with 0.
    Json codes = Json::Array();
    for (const std::string& text : ReadQrCodes(*picture)) codes.Add(text);
    return Json::Object({{"width", picture->width()}, {"height", picture->height()}, {"qr", std::move(codes)}});
}

}  // namespace

// SCORE is read for high_score only and PET for pet_acquired only; with another location the extra
// word is left over.
DRIVE_COMMAND("share", "LOCATION [SCORE | PET]", Share)
DRIVE_VALUE("phone.gallery", static_cast<int>(standin::Phone::current()->gallery().saved().size()))
DRIVE_VALUE("gallery.newest", NewestInGallery())

}  // namespace drive
