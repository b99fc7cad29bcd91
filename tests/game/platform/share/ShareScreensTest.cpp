/*
 * Takes share pictures in a running game and checks what comes out: the photo popup, the PNG
 * beside it, and the copy that the phone's gallery receives. A test sets a share screen up with
 * Init, asks it for a picture, lets game time pass and then looks for the popup. The screens and
 * the capture textures are shared through ShareScreensManager, so one capture can touch what the
 * next one uses. Sizes are measured in pixels and links by reading the QR code back, which is why
 * the game is drawn off screen at a known 400 by 300.
 */
#include "drive/core/QrReader.h"
#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/app/SceneController.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/quests/GlobalEventsScreen.h"
#include "game/menus/tournament/TournamentLeaderboard.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/share/IShareScreen.h"
#include "game/platform/share/PopupPhotoShare.h"
#include "game/platform/share/ShareScreenDragon.h"
#include "game/platform/share/ShareScreensManager.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Gallery.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;
using Mode = IShareScreen::CaptureMode;

std::string Localized(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Localize(tid);
}

// The cast gives null both for a location without a screen and for one whose screen is of another
// kind, so callers check the result before using it.
Ptr<ShareScreenDragon> DragonScreen(std::string_view location) {
    return dynamic_cast<ShareScreenDragon*>(ShareScreensManager::GetShareScreen(location).get());
}

/// The game at its menu, drawn off screen so that pictures have pixels.
class SharePicture : public StartedGameFixture {
protected:
    SharePicture()
        : StartedGameFixture(Start::AtOnce,
                             {.display = EngineOptions::Display::OffScreen, .width = 400, .height = 300}) {
        // Popups left from the start are closed, so that a popup found later was opened by the
        // test itself.
        PopupManager::Clear(false);
    }

    static Ptr<PopupPhotoShare> Photo() {
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupPhotoShare::PATH);
        return popup ? popup->GetComponent<PopupPhotoShare>() : nullptr;
    }
    // Gives an empty string when the popup is closed or lacks the text object, so a comparison
    // with a real message fails instead of crashing.
    static std::string Feedback() {
        const Ptr<PopupController> popup = PopupManager::GetOpenPopup(PopupPhotoShare::PATH);
        const Ptr<SceneObject> text = popup ? popup->object().FindDescendant("UIFeedbackText") : nullptr;
        return text ? text->GetComponentInChildren<Text>(true)->text() : std::string();
    }
    // An ASSERT in here ends this helper alone; the calling test goes on with its next line.
    void TakeDragonPicture(std::string_view location) {
        const Ptr<ShareScreenDragon> screen = DragonScreen(location);
        ASSERT_TRUE(screen);
        screen->Init(location, SceneController::GetMainCameraForCurrentScene().get(),
                     DragonManager::GetDragonData("dragon_baby"), true, nullptr);
        screen->TakePicture(Mode::RENDER_TEXTURE);
        // The capture is spread over frames, and more than three of them: another test finds it
        // still running after three. The popup is looked for once a second has passed.
        RunFor(1);
        ASSERT_TRUE(Photo()) << "no photo popup";
    }
};

TEST_F(SharePicture, ADragonsPictureIsSquareAndItsQrCodeReadsBackAsTheLocationsLink) {
    TakeDragonPicture("dragon_acquired");
    const std::shared_ptr<Texture>& photo = Photo()->photo();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width(), ShareScreensManager::CAPTURE_SIZE);
    EXPECT_EQ(photo->height(), ShareScreensManager::CAPTURE_SIZE);
    // The link of the edition's flavour.
    const std::string link = DragonScreen("dragon_acquired")->url();
    EXPECT_TRUE(link == "https://gorv.land/new" || link == "https://gorv.cn/new") << link;
    // Comparing whole lists demands exactly one code in the picture, holding exactly this link.
    EXPECT_EQ(drive::ReadQrCodes(*photo), std::vector<std::string>{link});
    EXPECT_NE(Photo()->caption().find(link), std::string::npos);

    // The file beside it is that picture as PNG.
    const std::optional<std::string> file = Files::Read(PopupPhotoShare::ScreenshotPath());
    ASSERT_TRUE(file);
    const std::shared_ptr<Texture> written = Texture::Decode(*file, "Screenshot.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(drive::ReadQrCodes(*written), std::vector<std::string>{link});
}

TEST_F(SharePicture, TheSaveButtonReportsWhatTheGalleryAnswered) {
    TakeDragonPicture("dragon");
    // In this edition the share button saves, and says so.
    const Ptr<SceneObject> label =
        Photo()->object().FindDescendant("Panel")->Find("Bg/Bottom/SafeAreaSetter/ShareButton/Text");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<Text>()->text(), Localized("TID_GEN_SAVE"));
    // The reference stays valid for the whole test, so the sizes read below count the saves made
    // so far: 1 after the first press, 1 after the refused one, 2 after the last.
    const standin::Gallery& gallery = Phone::current()->gallery();
    Photo()->OnShareButton();
    ASSERT_EQ(gallery.saved().size(), 1u);
    EXPECT_EQ(gallery.saved()[0].parent_path(), standin::Gallery::Folder());
    // The gallery's copy is compared with the screenshot file by content, since the two have
    // different paths.
    EXPECT_EQ(Files::Read(gallery.saved()[0]), Files::Read(PopupPhotoShare::ScreenshotPath()));
    EXPECT_EQ(Feedback(), Localized("TID_SAVE_PICTURE_SUCCESS"));
    RunFor(3);

    // From here the phone refuses the gallery request, until the answer is set again. The refusal
    // must add nothing to the saved list and must change the feedback text.
    Phone::current()->SetAnswer(Phone::Request::Gallery, Phone::Answer::Fail);
    Photo()->OnShareButton();
    EXPECT_EQ(gallery.saved().size(), 1u);
    EXPECT_EQ(Feedback(), Localized("TID_SAVE_PICTURE_FAILED"));
    RunFor(3);

    // A second save while it works again lands beside the first.
    Phone::current()->SetAnswer(Phone::Request::Gallery, Phone::Answer::Yes);
    Photo()->OnShareButton();
    ASSERT_EQ(gallery.saved().size(), 2u);
    // The same picture is saved twice, so the name cannot come from the picture alone: equal paths
    // would mean that the second save overwrote the first.
    EXPECT_NE(gallery.saved()[0], gallery.saved()[1]);
}

TEST_F(SharePicture, APhotoPopupWithoutItsPanelStartsWithNothingToRelabel) {
    // The template has the component and no children, so the popup starts without the panel that
    // holds its share button. Two frames give its start time to run.
    const Ptr<SceneObject> popup = MakeTemplate("{'components': {'PopupPhotoShare': {}}}").Instantiate();
    RunFrames(2);
    EXPECT_TRUE(popup->GetComponent<PopupPhotoShare>());
}

TEST_F(SharePicture, ACaptureUnderWayIgnoresAnotherAndTheScreenIsKeptPerTemplate) {
    // Kept as a Ref, which turns null when the screen is destroyed; the check after Clear relies
    // on that.
    const Ref<ShareScreenDragon> screen = DragonScreen("dragon").get();
    ASSERT_TRUE(screen);
    // Three locations share one template.
    EXPECT_EQ(DragonScreen("dragon_acquired").get(), screen.get());
    EXPECT_EQ(DragonScreen("skin_acquired").get(), screen.get());
    screen->Init("dragon", nullptr, DragonManager::GetDragonData("dragon_baby"), false, nullptr);
    screen->TakePicture(Mode::RENDER_TEXTURE);
    RunFrames(3);
    EXPECT_TRUE(screen->isCapturing());
    // The second request names the other mode while the first is still running. It must neither
    // restart the capture nor keep the screen busy after the first one ends.
    screen->TakePicture(Mode::SCREEN_CAPTURE);
    RunFor(1);
    EXPECT_FALSE(screen->isCapturing());
    EXPECT_FALSE(screen->object().activeSelf());
    EXPECT_TRUE(Photo());
    // The address is kept for comparison and is not read through after Clear. The render texture
    // is watched by a weak pointer, because a shared one would itself keep the memory alive.
    const Texture* first = ShareScreensManager::captureTex().get();
    const std::weak_ptr<RenderTexture> rendered = ShareScreensManager::renderTex();

    // A scene switch drops the screens and the textures, and the next capture makes new ones.
    ShareScreensManager::Clear();
    // A frame passes before looking at what Clear released.
    RunFrames();
    EXPECT_TRUE(rendered.expired()) << "the rendered picture's memory is given back";
    EXPECT_FALSE(screen);
    EXPECT_TRUE(DragonScreen("dragon"));
    EXPECT_NE(ShareScreensManager::captureTex().get(), first);

    // A location that the content does not know has no screen, and that is no fault; a screen sent there has
    // neither a link nor a caption.
    EXPECT_FALSE(ShareScreensManager::GetShareScreen("no_such_location"));
    const Ptr<ShareScreenDragon> lost = DragonScreen("dragon");
    lost->SetLocation("no_such_location");
    EXPECT_EQ(lost->url(), "");
    EXPECT_EQ(lost->GetPrewrittenCaption(), "");
}

TEST_F(SharePicture, AScreenCutIsTheScreensCentredSquareWithTheUiOverIt) {
    // Blue, with a red band along the left that reaches 10 of the 300 pixels into the square in the middle.
    MakeTemplate(
        "{'rect': 'fill', 'components': {'Canvas': {'sortingOrder': 900}}, 'children': {"
        "'blue': {'rect': 'fill', 'components': {'Image': {'color': '#0000FF'}}},"
        "'red': {'rect': {'anchor': 'left-edge', 'size': [60, 0]}, 'components': {'Image': {'color': "
        "'#FF0000'}}}}}")
        .Instantiate();
    const Ptr<ShareScreenDragon> screen = DragonScreen("dragon");
    screen->Init("dragon", nullptr, DragonManager::GetDragonData("dragon_baby"), false, nullptr);
    screen->TakePicture(Mode::SCREEN_CAPTURE);
    RunFor(1);
    ASSERT_TRUE(Photo());
    const Texture& photo = *Photo()->photo();
    EXPECT_EQ(photo.width(), 512);
    // The test's canvas fills the whole screen, so a code that can be read shows that the share
    // screen's own part was drawn over it.
    EXPECT_EQ(drive::ReadQrCodes(photo), std::vector<std::string>{screen->url()});
    // The square is 300 pixels wide and begins at x = (400 - 300) / 2 = 50, so the 60 pixel band
    // covers its first 10. Scaled by 512 / 300 the band ends near x = 17: pixel 8 is red, 24 is
    // already blue, and 500 is blue at the far side.
    EXPECT_EQ(photo.GetPixel(8, 256), Color32(255, 0, 0, 255));
    EXPECT_EQ(photo.GetPixel(24, 256), Color32(0, 0, 255, 255));
    EXPECT_EQ(photo.GetPixel(500, 256), Color32(0, 0, 255, 255));
}

TEST_F(SharePicture, TheQuestPanelAndTheLeaderboardShareTheirOwnLocations) {
    // Closes what is open first, so that the photo found belongs to this press. The result is the
    // photo's width, or 0 when no popup opened or it holds no picture.
    const auto shared = [&](const std::function<void()>& press) {
        PopupManager::Clear(false);
        press();
        RunFor(1);
        const Ptr<PopupPhotoShare> photo = Photo();
        return photo && photo->photo() ? photo->photo()->width() : 0;
    };
    const Ptr<GlobalEventsPanelActive> quest = Make<GlobalEventsPanelActive>("quest");
    const Ptr<TournamentLeaderboardView> board = Make<TournamentLeaderboardView>("board");
    // The location that each screen was last set up for.
    const auto location = [](std::string_view sku) {
        // The screen is used without a check, so the name must be one that the content knows and
        // that has a screen. A screen not yet set up gives an empty name.
        const Definition& def = ShareScreensManager::GetShareScreen(sku)->shareLocationDef();
        return def ? def->sku() : std::string();
    };

    EXPECT_EQ(shared([&] { quest->OnShareButton(false); }), 512);
    EXPECT_EQ(location("quest"), "quest");
    EXPECT_EQ(shared([&] { quest->OnShareButton(true); }), 512);
    EXPECT_EQ(location("quest_contribution"), "quest_contribution");
    EXPECT_EQ(shared([&] { board->OnShareButton("tournament"); }), 512);
    EXPECT_EQ(location("tournament"), "tournament");
    // A location whose screen is of another kind shares nothing.
    EXPECT_EQ(shared([&] { board->OnShareButton("high_score"); }), 0);
}

}  // namespace
}  // namespace game
