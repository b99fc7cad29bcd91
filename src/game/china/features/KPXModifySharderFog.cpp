/*
 * Switches off the FOG keyword on the material of a model after it has loaded. The component
 * starts to listen to its loader in OnCreate, looks for the renderer among its children once the
 * load completes, and then takes its listener off, so later loads are not handled.
 */
#include "game/china/features/KPXModifySharderFog.h"

#include "engine/reflect/Describe.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/assets/GVAddressablesLoader.h"

namespace game {

DESCRIBE(KPXModifySharderFog, loader)

void KPXModifySharderFog::OnCreate() {
    if (!loader) loader = GetComponent<GVAddressablesLoader>();
    loader->OnLoadingComplete.Add({this, &KPXModifySharderFog::OnLoadingComplete});
}

void KPXModifySharderFog::OnLoadingComplete(GVAddressablesLoader&) {
    const Ptr<MeshRenderer> renderer = GetComponentInChildren<MeshRenderer>();
    if (renderer && renderer->sharedMaterial()) renderer->material()->DisableKeyword("FOG");
    loader->OnLoadingComplete.Remove({this, &KPXModifySharderFog::OnLoadingComplete});
}

}  // namespace game
