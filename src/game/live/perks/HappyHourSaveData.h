#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

namespace game {

/// The happy hour's section of the profile.
struct HappyHourSaveData {
    void Reset() { *this = {}; }
    void FromJson(const Json& data);
    Json ToJson() const;

    /// Empty when none is running.
    std::string activeSku;
    /// Of the running happy hour, or else of the last one.
    DateTime expirationTime;
    float extraGemsFactor = 0.f;
    std::string lastPackSku;
};

}  // namespace game
