/*
 * Fills the share picture for a run: the formatted score, the icon of the dragon's skin, and one
 * panel for each pet slot. Without dragon data the score still shows, the image stays as it is and
 * the slots count as empty.
 */
#include "game/platform/share/ShareScreenHighScore.h"

#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/pets/PetPill.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

DESCRIBE(ShareScreenHighScore, m_scoreText, m_dragonImage, m_petSlots, m_noPetsMessage)

void ShareScreenHighScore::Init(std::string_view shareLocationSku, Camera* refCamera, int64_t newScore,
                                const std::shared_ptr<IDragonData>& dragonData) {
    SetLocation(shareLocationSku);
    SetRefCamera(refCamera);
    if (m_scoreText) m_scoreText->setText(StringUtils::FormatNumber(newScore));
    const DefinitionsManager& definitions = *DefinitionsManager::SharedInstance();
    if (m_dragonImage && dragonData) {
        Definition skin = definitions.GetDefinition(DefinitionsCategory::DISGUISES, dragonData->disguise());
        // A disguise without a definition falls back to the dragon's default skin.
        if (!skin) skin = IDragonData::GetDefaultDisguise(dragonData->sku());
        // At once, so that the picture never waits for it.
        // Until a skin has a picture of its own the template's stays.
        if (skin) {
            if (const auto sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(skin->Get("icon")))
                m_dragonImage->setSprite(sprite);
        }
    }
    const std::vector<std::string> pets = dragonData ? dragonData->pets() : std::vector<std::string>{};
    bool anyPet = false;
    for (size_t slot = 0; slot < m_petSlots.size(); ++slot) {
        const Ref<PetShortInfo>& info = m_petSlots[slot];
        if (!info) continue;
        // Panels and pets pair up by index. A panel past the end of the list, an empty sku or a
        // pet without a definition hides the panel; pets beyond the last panel are not shown.
        const Definition pet = slot < pets.size() && !pets[slot].empty()
                                   ? definitions.GetDefinition(DefinitionsCategory::PETS, pets[slot])
                                   : Definition{};
        info->object().SetActive(static_cast<bool>(pet));
        if (!pet) continue;
        info->InitWithPet(pet);
        anyPet = true;
    }
    // Follows what was really shown: a list holding only empty skus still brings up the message.
    if (m_noPetsMessage) m_noPetsMessage->SetActive(!anyPet);
}

}  // namespace game
