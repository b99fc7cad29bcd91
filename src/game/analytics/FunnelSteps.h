// The steps of the analytics funnels, in their order.
#pragma once

namespace game {

/// From start-up to the first press of play.
enum class LoadFunnelStep { copa_gpr, persistance, game_loaded, click_play, Count };

/// The same road in finer steps, for the game server.
enum class VantrixFunnelStep {
    start,
    persistance,
    persistance_applied,
    persistance_ready,
    loading_done,
    game_loaded,
    Count
};

/// The first session, from the controls popup to the start of the second run.
enum class FirstUXFunnelStep {
    loading_done,
    clicked_play,
    game_started,
    run_is_done,
    results_continue_clicked,
    menu_load_done,
    animation_done,
    close_tier_popup,
    dragon_continue_clicked,
    close_missions_popup,
    goals_continue_clicked,
    load_is_done,
    Count
};

}  // namespace game
