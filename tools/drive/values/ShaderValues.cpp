// What a script can read of what the shaders are given: the level's haze, the scene's own fog, and a renderer's own
// material.
#include "drive/Driver.h"
#include "engine/base/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/view/Lighting.h"

namespace drive {
namespace {

Json ToJson(Vec4 v) {
    return Json::Object({{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}});
}

float GlobalFloat(std::string_view name) {
    const Vec4* value = Shader::globals().FindVector(PropertyId(name));
    return value ? value->x : 0.f;
}

/// "OBJECT PROPERTY": a vector of the material of the object's renderer.
Json MaterialVector(const std::string& text) {
    const std::vector<std::string> words = Strings::Words(text, " ");
    if (words.size() != 2) Fail("give an object and a property, as in NightSky _DetailTex_ST");
    const Ptr<Renderer> renderer = FindObject(words[0]).GetComponent<Renderer>();
    if (!renderer || !renderer->material()) Fail("\"{}\" has no material", words[0]);
    return ToJson(renderer->material()->GetVector(PropertyId(words[1])));
}

/// The far end of the level's haze, where it is thickest, as the shaders have it now: none before any is given.
Json FarFogColor() {
    const std::shared_ptr<Texture>* ramp = Shader::globals().FindTexture(PropertyId("_FogTexture"));
    if (!ramp || !*ramp || (*ramp)->width() == 0) return Json::Null();
    const Color color = (*ramp)->GetPixel((*ramp)->width() - 1, 0);
    return ToJson(color.rgba());
}

/// The scene's own linear fog, by distance from the camera: none while it is off.
Json LinearFog() {
    const Lighting& lighting = Lighting::Current();
    if (!lighting.fog) return Json::Null();
    return Json::Object(
        {{"start", lighting.fogStart}, {"end", lighting.fogEnd}, {"color", "#" + lighting.fogColor.ToHex(false)}});
}

}  // namespace

DRIVE_VALUE("fog.linear", LinearFog())
DRIVE_VALUE("fog.start", GlobalFloat("_FogStart"))
DRIVE_VALUE("fog.end", GlobalFloat("_FogEnd"))
DRIVE_VALUE("fog.color", FarFogColor())
DRIVE_QUERY("material", MaterialVector)
DRIVE_QUERY("keyword", [](const std::string& name) { return Json(Shader::IsGlobalKeywordEnabled(name)); })

}  // namespace drive
