/*
 * Converts the happy hour's section to and from JSON, with the expiry as ticks; both numbers are
 * written as strings and read back through AsLong and AsFloat.
 */
#include "game/live/perks/HappyHourSaveData.h"

#include "engine/base/Numbers.h"

namespace game {

void HappyHourSaveData::FromJson(const Json& data) {
    activeSku = data["activeSku"].AsString();
    expirationTime = DateTime(data["expirationTime"].AsLong());
    extraGemsFactor = data["extraGemsFactor"].AsFloat();
    lastPackSku = data["lastPackSku"].AsString();
}

Json HappyHourSaveData::ToJson() const {
    Json data = Json::Object({{"activeSku", activeSku},
                              {"expirationTime", Numbers::ToString(expirationTime.ticks())},
                              {"extraGemsFactor", Numbers::ToString(extraGemsFactor)}});
    // Left out when no pack is remembered.
    if (!lastPackSku.empty()) data.Set("lastPackSku", lastPackSku);
    return data;
}

}  // namespace game
