// A save file as it lies in the user folder, where anyone can change it: reading it gives its document or none.

#include "engine/base/Json.h"
#include "fuzz/Fuzz.h"
#include "game/profile/ProfileShape.h"
#include "game/profile/storage/SaveUtilities.h"

namespace {

using namespace game;

void ReadSave(std::string_view file) {
    static const SaveUtilities::CryptoKey key = SaveUtilities::CryptoKey::ForProfile("Default");
    const std::string_view encoded = SaveUtilities::GetUnpaddedSaveData(file);
    Require(encoded.data() >= file.data() && encoded.data() + encoded.size() <= file.data() + file.size(),
            "the document lies inside the file");
    const std::optional<std::string> text = SaveUtilities::Decode(encoded, key);
    if (!text) return;
    if (const Json document = Json::Parse(*text); !document.isNone()) ProfileShape::Problem(document);
    Require(SaveUtilities::Decode(SaveUtilities::Encode(*text, key), key) == text, "a document seals and opens again");
}

}  // namespace

FUZZER(ReadSave)
