/*
 * Gathers the shader property and keyword names in one place, so that C++ code refers to them by
 * constant instead of repeating strings. Properties are wrapped in PropertyId objects, while
 * keywords stay plain string views. The quoted text has to match the shader's spelling exactly,
 * and the compiler can't check that, so a change on one side needs the same change on the other.
 */
#pragma once

#include "engine/render/PropertyBlock.h"

/// The names that the game shares with its shaders.
namespace game::GameConstants::Materials {

namespace Property {

// Being inline, each of these is a single object shared by all the sources that include the
// header; const alone would give every source its own copy.
inline const PropertyId BLEND_MODE("_BlendMode");
// TINT, TINT_COLOR and COLOR are three different properties, so one can't replace another.
inline const PropertyId TINT("_Tint");
inline const PropertyId TINT_COLOR("_TintColor");
inline const PropertyId FRESNEL_COLOR("_FresnelColor");
inline const PropertyId FRESNEL_COLOR_2("_FresnelColor2");
inline const PropertyId FRESNEL_POWER("_FresnelPower");
inline const PropertyId INNER_LIGHT_COLOR("_InnerLightColor");
inline const PropertyId INNER_LIGHT_ADD("_InnerLightAdd");
inline const PropertyId COLOR_ADD("_ColorAdd");
inline const PropertyId OPACITY_SATURATION("_OpacitySaturation");
inline const PropertyId ORIGINAL_TEX("_OriginalTex");
inline const PropertyId COLOR("_Color");
inline const PropertyId INTENSITY("_Intensity");
inline const PropertyId ASH_LEVEL("_AshLevel");
inline const PropertyId POWER("_Power");
inline const PropertyId EMISSIVE_POWER("_EmissivePower");
inline const PropertyId GOLD_COLOR("_GoldColor");
inline const PropertyId FOG_START("_FogStart");
inline const PropertyId FOG_END("_FogEnd");
inline const PropertyId FOG_TEXTURE("_FogTexture");
inline const PropertyId LERP_VALUE("_LerpValue");
inline const PropertyId START_TIME("_StartTime");
inline const PropertyId START_POSITION("_StartPosition");
inline const PropertyId FIRE_MAP("_FireMap");
inline const PropertyId DISSOLVE_UPPER_LIMIT("_DissolveUpperLimit");
inline const PropertyId DISSOLVE_LOWER_LIMIT("_DissolveLowerLimit");
inline const PropertyId DISSOLVE_MARGIN("_DissolveMargin");
inline const PropertyId DISSOLVE_DIRECTION("_DissolveDirection");
inline const PropertyId DISSOLVE_AMOUNT("_DissolveAmount");
inline const PropertyId VERTEX_SCALE_Z("_VertexScaleZ");
// The shader's spelling has no underscore before the digit, unlike the constant's.
inline const PropertyId COLOR_RAMP_ID_0("_ColorRampID0");
inline const PropertyId COLOR_RAMP_ID_1("_ColorRampID1");
inline const PropertyId COLOR_RAMP_AMOUNT("_ColorRampAmount");

}  // namespace Property

namespace Keyword {

// Shares its name with Property::TINT but is a keyword string, so qualify it where both namespaces
// are in view.
inline constexpr std::string_view TINT = "TINT";
// The text has no underscores, so it can't be derived from the constant's name.
inline constexpr std::string_view CUSTOM_PARTICLE_SYSTEM = "CUSTOMPARTICLESYSTEM";
inline constexpr std::string_view CUTOFF = "CUTOFF";
inline constexpr std::string_view DOUBLESIDED = "DOUBLESIDED";
inline constexpr std::string_view FORCE_LIGHTMAP = "FORCE_LIGHTMAP";
inline constexpr std::string_view FREEZE = "FREEZE";
inline constexpr std::string_view FRESNEL = "FRESNEL";
inline constexpr std::string_view MATCAP = "MATCAP";
inline constexpr std::string_view NIGHT = "NIGHT";
// Here FX stands for the longer prefix FXLAYER in the text, as it does in FX_DISSOLVE.
inline constexpr std::string_view FX_REFLECTION = "FXLAYER_REFLECTION";
inline constexpr std::string_view FX_DISSOLVE = "FXLAYER_DISSOLVE";

}  // namespace Keyword
}  // namespace game::GameConstants::Materials
