#pragma once

namespace game {

/// What a line of the developer console is about.
enum class ELogChannel {
    General,
    Customizer,
    GameCenter,
    ResultsScreen,
    LiveData,
    Store,
    CP2,
    Persistence,
    Server,
    Offers,
    Loading,
    Addressables,
    DailyRewards,
    XPromo,
    WelcomeBack,
    Ads
};

}  // namespace game
