#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

/// The entry to the channels' own analytics service, which is switched off in this edition.
class KPXUmengManager : public Singleton<KPXUmengManager> {
public:
    bool IsEnable() const { return false; }
    void PreInitUmengChannel(std::string_view channel) {}
    void InitUmeng(std::string_view channel) {}
    void Event(std::string_view name, std::string_view parameters = {}) {}
};

}  // namespace game
