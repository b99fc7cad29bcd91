#pragma once

#include "game/app/editions/Flavour.h"

namespace game {

/// Knows the three editions.
class FlavourFactory {
public:
    /// On Android, and for a country without an edition of its own, the worldwide one.
    static Flavour CreateFlavour(std::string_view countryCode, Flavour::EDevicePlatform platform);

private:
    static Flavour Worldwide();
    static Flavour China();
    static Flavour Korea();

    static Flavour::Names SoundsBannedInChina();
    static Flavour::NamesBySkin AccessoriesBannedInChina();
    /// Those that replace the banned ones.
    static Flavour::NamesBySkin AccessoriesOnlyForChina();
};

}  // namespace game
