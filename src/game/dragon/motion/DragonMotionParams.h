#pragma once

#include "engine/animation/AnimatorName.h"

/// The fixed numbers of the dragon's movement, shared by the files of `DragonMotion`.
namespace game::DragonMotionParams {

// Animator parameters and states
inline constexpr AnimatorName ANIM_MOVE = "move";
inline constexpr AnimatorName ANIM_FLY_DOWN = "fly down";
inline constexpr AnimatorName ANIM_SWIM = "swim";
inline constexpr AnimatorName ANIM_BOOST = "boost";
inline constexpr AnimatorName ANIM_SPIN = "spin";
inline constexpr AnimatorName ANIM_HOLDED = "holded";
inline constexpr AnimatorName ANIM_GLIDE = "glide";
inline constexpr AnimatorName ANIM_AGAINST_CURRENT = "against_current";
inline constexpr AnimatorName ANIM_BEND = "Bend";
inline constexpr AnimatorName ANIM_DEAD = "dead";
inline constexpr AnimatorName ANIM_DAMAGE = "damage";
inline constexpr AnimatorName ANIM_IMPACT = "impact";
inline constexpr AnimatorName ANIM_NO_AIR = "no air";
inline constexpr AnimatorName ANIM_DIRECTION_X = "direction X";
inline constexpr AnimatorName ANIM_DIRECTION_Y = "direction Y";
inline constexpr AnimatorName ANIM_BACK_DIRECTION_X = "back direction X";
inline constexpr AnimatorName ANIM_BACK_DIRECTION_Y = "back direction Y";
inline constexpr AnimatorName ANIM_STATE_IDLE = "BaseLayer.Idle";

// Tags of the level's triggers
inline constexpr std::string_view TAG_WATER = "Water";
inline constexpr std::string_view TAG_AREA_CHANGE = "AreaChange";
inline constexpr std::string_view TAG_BOUNCE = "Bounce";

// Flight (units, seconds, degrees)
inline constexpr float IMPULSE_DECAY = 0.37f;     // share of the drag that a released dragon loses
inline constexpr float IDLE_HOVER_TARGET = 0.1f;  // upward speed of a dragon hovering near the ground
inline constexpr float IDLE_DAMPING_RANGE = 8.f;
inline constexpr float ROTATE_SLOWLY = 0.2f;
inline constexpr float ROTATE_BOOSTED = 2.f;
inline constexpr float ROTATION_DAMPING_RANGE = 20.f;
inline constexpr float BEND_GAIN_X = 3.f;
inline constexpr float BEND_GAIN_Y = 2.f;
inline constexpr float BEND_RATE = 3.f;
inline constexpr float BEND_DAMPING_RANGE = 0.2f;
inline constexpr float BEND_THRESHOLD = 0.1f;
inline constexpr float SPIN_TORQUE = 20.f;
inline constexpr float GROUND_PROBE = 10.f;
inline constexpr float CLOSE_TO_GROUND = 1.f;
inline constexpr float SKIMMING_GAP = 0.25f;     // below the body, at most, for the ground to turn a dive along it
inline constexpr float SKIMMING_LEAN = 0.3f;     // of the steering along the ground, for a dive to skim that way
inline constexpr float SNOUT_GAP = 0.15f;        // past the tip of the snout, that a wall keeps clear of
inline constexpr float SNOUT_WALL_SLOPE = 0.7f;  // of the up or down in a surface, below which it is a wall
inline constexpr float SNOUT_HOLD_SPEED = 1.5f;  // into a wall, above which the dragon flies into it
inline constexpr int SNOUT_PROBE_HITS = 4;       // of the rock and what lies on it, along the snout
inline constexpr float NO_GROUND_HEIGHT = 100.f;
inline constexpr float BOUNCE_SPEED = 4.f;  // times the top speed
inline constexpr int POSITION_CHECK_FROM_STEP = 3;
inline constexpr float GRAB_SPEED_MULTIPLIER = 0.6f;
inline constexpr float LATCHED_ON_SPEED_MULTIPLIER = 0.7f;
inline constexpr float LATCH_APPROACH_RATE = 8.f;
inline constexpr float INTRO_PLAYABLE_BEFORE_END = 0.5f;
inline constexpr int SPLINE_SAMPLES = 100;
inline constexpr float SPLINE_LOOK_AHEAD = 0.1f;
inline constexpr float DEAD_TIMER_ENDED = 1000.f;

// Water
inline constexpr float WATER_BUOYANCY = 3.5f;
inline constexpr float WATER_ENTRY_DIVING_POWER = 1.5f;
inline constexpr float WATER_ENTRY_ACCELERATION = 0.8f;
inline constexpr float DIVING_POWER_DECAY = 0.28f;  // a second
inline constexpr float DIVING_POWER_FLOOR = 0.05f;
inline constexpr float WATER_DIRECTION_BLEND = 10.f;

// Outer space
inline constexpr float SPACE_ENTRY_MIN_SPEED = 0.75f;  // times the top speed
inline constexpr float CEILING_ZONE = 10.f;            // below the flight ceiling
inline constexpr float CEILING_MAX_CLIMB = 60.f;
inline constexpr float SPACE_FLOOR_NORMAL_Y = 0.15f;
inline constexpr float SPACE_CEILING_NORMAL_Y = -0.85f;
inline constexpr float SPACE_CONTACT_LOSS = 0.05f;

// A dead body
inline constexpr float DEAD_MOVEMENT_TIME = 1.5f;  // times the time scale

}  // namespace game::DragonMotionParams
