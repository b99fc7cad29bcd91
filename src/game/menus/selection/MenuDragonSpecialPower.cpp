/*
 * Matches the extras on a special dragon's menu model to its power level. OnStart finds the
 * preview on the same object and switches each listed level on or off once. After that, two roster
 * messages, listened for only between OnEnable and OnDisable, add what an upgrade brings. Both
 * handlers compare the message's sku with the preview's, so other dragons' upgrades change nothing
 * here, and neither does a message that comes before OnStart has found the preview. A level
 * upgrade may also change the skin, which is put on in a callback once its files have loaded.
 */
#include "game/menus/selection/MenuDragonSpecialPower.h"

#include "engine/animation/Animator.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/app/SceneController.h"
#include "game/app/run/ActiveTournament.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"

namespace game {

DESCRIBE(MenuDragonSpecialPower::PowerElement, type, name)
DESCRIBE(MenuDragonSpecialPower::PowerElementList, element)
DESCRIBE(MenuDragonSpecialPower, m_elementsPerPowerLevel)

namespace {

/// The dragon whose model this is: in a tournament the one every player flies.
std::shared_ptr<DragonDataSpecial> PreviewedDragon(const MenuDragonPreview& preview) {
    if (!DragonManager::IsReady()) return nullptr;
    if (SceneController::mode() == SceneController::Mode::TOURNAMENT) {
        const Ptr<const GVTournamentDefinition> tournament = ActiveTournament();
        return tournament ? DragonDataSpecial::From(tournament->dragonData()) : nullptr;
    }
    return DragonDataSpecial::From(DragonManager::GetDragonData(preview.sku()));
}

// Depth first, so with duplicate names a match deep under the first child wins over a direct
// second child. The root's own name is never tested.
SceneObject* FindBelow(SceneObject& root, std::string_view name) {
    for (SceneObject* child : root.children()) {
        if (child->name() == name) return child;
        if (SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void MenuDragonSpecialPower::OnStart() {
    m_dragonPreview = GetComponent<MenuDragonPreview>().get();
    const auto dragon = m_dragonPreview ? PreviewedDragon(*m_dragonPreview) : nullptr;
    // Without dragon data the level counts as 0, and the comparison below includes the level
    // itself. With power level 2 and four lists, 0, 1 and 2 go on and 3 goes off.
    const int powerLevel = dragon ? dragon->powerLevel() : 0;
    for (int level = 0; level < static_cast<int>(m_elementsPerPowerLevel.size()); ++level)
        EnablePowerLevel(level, level <= powerLevel);
}

void MenuDragonSpecialPower::OnEnable() {
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_POWER_UPGRADED>(
        {this, &MenuDragonSpecialPower::OnPowerUpgraded});
    Messenger::AddListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &MenuDragonSpecialPower::OnLevelUpgraded});
}

void MenuDragonSpecialPower::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::SPECIAL_DRAGON_POWER_UPGRADED>(
        {this, &MenuDragonSpecialPower::OnPowerUpgraded});
    Messenger::RemoveListener<MessengerEvents::SPECIAL_DRAGON_LEVEL_UPGRADED>(
        {this, &MenuDragonSpecialPower::OnLevelUpgraded});
}

void MenuDragonSpecialPower::EnablePowerLevel(int level, bool enable) {
    if (level < 0 || level >= static_cast<int>(m_elementsPerPowerLevel.size()) || !m_dragonPreview) return;
    for (const PowerElement& element : m_elementsPerPowerLevel[level].element) {
        switch (element.type) {
            case EPowerElement::ExtraObject:
                // The search starts at the model's parent, so objects beside the model are found
                // as well as those inside it.
                if (SceneObject* parent = m_dragonPreview->object().parent()) {
                    if (SceneObject* found = FindBelow(*parent, element.name)) found->SetActive(enable);
                }
                break;
            case EPowerElement::Pet:
                if (const Ptr<DragonEquip> equip = m_dragonPreview->equip())
                    equip->EquipPet(enable ? element.name : std::string(), POWER_PET_SLOT);
                break;
            case EPowerElement::AnimParam: {
                // OnStart turns off the levels above the current one last, and this keeps them
                // from disturbing a value that a lower level has just set.
                if (!enable) break;
                // "param:3" sets the integer "param" to 3. A name without a colon, or with
                // something after it that is no integer, is skipped.
                const std::vector<std::string> parts = Strings::Split(element.name, ':');
                const Ptr<Animator> animator = m_dragonPreview->animator();
                if (parts.size() < 2 || !animator) break;
                if (const std::optional<int> value = Numbers::ParseInt(parts[1])) animator->SetInt(parts[0], *value);
                break;
            }
        }
    }
}

bool MenuDragonSpecialPower::IsPreviewed(const DragonDataSpecial& dragon) const {
    return m_dragonPreview && dragon.sku() == m_dragonPreview->sku();
}

void MenuDragonSpecialPower::OnPowerUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon) {
    // Only the level just reached is switched on; the lower ones stay as OnStart and earlier
    // messages left them.
    if (dragon && IsPreviewed(*dragon) && enabled()) EnablePowerLevel(dragon->powerLevel(), true);
}

void MenuDragonSpecialPower::OnLevelUpgraded(const std::shared_ptr<DragonDataSpecial>& dragon) {
    if (!dragon || !IsPreviewed(*dragon)) return;
    const Ptr<DragonEquip> equip = m_dragonPreview->equip();
    if (equip && equip->dragonDisguiseSku() != dragon->disguise()) {
        // A new tier can bring a new skin, whose files may have to come first.
        m_data = dragon;
        GVAddressablesManager& assets = *GVAddressablesManager::Instance();
        const auto op = assets.LoadDependencyIdsListAsync(assets.GetHandleForDragonDisguise(*dragon).dependencyIds());
        const Ref<MenuDragonSpecialPower> self = this;
        // The callback may run much later, so it checks everything again. It reads the skin from
        // m_data at that moment, so after a second upgrade in the meantime the newer one is put
        // on.
        op->setOnDone([self](AddressablesOp& done) {
            if (!self || !self->m_data || done.error() || !self->m_dragonPreview) return;
            if (const Ptr<DragonEquip> later = self->m_dragonPreview->equip())
                later->EquipDisguise(self->m_data->disguise());
        });
    }
    // Does not wait for the skin: the power elements change at once, even while its files are
    // loading.
    EnablePowerLevel(dragon->powerLevel(), true);
}

}  // namespace game
