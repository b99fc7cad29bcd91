// Scripts the stand-in phone, and reads what has passed between it and the game.

#include "standin/phone/Phone.h"

#include "standin/phone/FaceKit.h"

#include "drive/Driver.h"
#include "engine/base/Strings.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/china/platform/channel/OriginQuick.h"

namespace drive {
namespace {

using standin::Phone;

// Holds no value until the advertisement started by "launch ad" reports back, so "ad.watched" can
// tell an answer still awaited from one that was not watched.
std::optional<bool> s_adWatched;

// Takes one word and fails on one that names no value of E. Fail does not return, so no value is
// needed after it.
template <class E>
E TakeName(Arguments& arguments) {
    const std::string word = arguments.Word();
    if (const std::optional<E> value = ParseEnum<E>(word)) return *value;
    Fail("\"{}\" is none of the choices", word);
}

void SetAnswer(Driver&, Arguments& arguments) {
    // Read in a statement of its own because C++ leaves the order of a call's arguments open: in
    // "phone Ad No", "Ad" has to be taken before "No".
    const auto request = TakeName<Phone::Request>(arguments);
    Phone::current()->SetAnswer(request, TakeName<Phone::Answer>(arguments));
}

void LaunchAd(Driver&, Arguments& arguments) {
    const auto purpose = TakeName<game::EAdPurpose>(arguments);
    // Cleared before the launch, so that the last advertisement's answer is not taken for this
    // one's, and an answer given during the call is kept.
    s_adWatched.reset();
    game::PopupAdBlocker::LaunchAd(purpose != game::EAdPurpose::INTERSTITIAL, purpose,
                                   [](bool watched) { s_adWatched = watched; });
}

void SetStoreChannel(Driver&, Arguments& arguments) {
    Phone::current()->SetStoreChannel(arguments.Word());
}

void SetNotch(Driver&, Arguments& arguments) {
    const std::string word = arguments.Word();
    // Without this check a mistyped word would count as "no".
    if (word != "yes" && word != "no") Fail("\"{}\" is none of the choices", word);
    Phone::current()->SetNotch(word == "yes");
}

Json Notifications() {
    Json skus = Json::Array();
    for (const auto& [sku, notification] : Phone::current()->notifications()) skus.Add(sku);
    return skus;
}

}  // namespace

DRIVE_SETUP_COMMAND("phone", "Init|Login|Payment|Ad|Permission|GameService|Identity|Gallery|Recording Ask|Yes|No|Fail",
                    SetAnswer)
DRIVE_SETUP_COMMAND("phone channel", "official|baidu|233|4399|huawei|migu|mmy|oppo|uc|vivo|wex|xiaomi", SetStoreChannel)
DRIVE_COMMAND("phone notch", "yes|no", SetNotch)
DRIVE_COMMAND("launch ad", "PURPOSE", LaunchAd)
DRIVE_VALUE("ad.watched", s_adWatched ? Json(*s_adWatched) : Json())
DRIVE_VALUE("phone.notifications", Notifications())
DRIVE_VALUE("phone.recordings", static_cast<int>(Phone::current()->faceKit().shared().size()))
DRIVE_VALUE("phone.orientation", Phone::current()->screenOrientation())
DRIVE_VALUE("channel.loggedIn", !game::OriginQuick::userInfo.uid.empty())

}  // namespace drive
