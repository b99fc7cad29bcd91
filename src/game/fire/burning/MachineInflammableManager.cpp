/*
 * Queues burnt creatures by fire colour and carries each queue through a dissolve driven by one
 * shared material. Add dresses a creature and puts it in the running or the waiting group; Update
 * advances the running group's timer, writes it into the material and calls Burned on the members
 * at the end. A waiting group moves up only once the running one is empty, and the two broadcast
 * signals drop both.
 */
#include "game/fire/burning/MachineInflammableManager.h"

#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/ai/body/MachineInflammable.h"
#include "game/core/constants/Materials.h"

namespace game {

namespace {

constexpr std::string_view ASH_TEMPLATE = "Game/Materials/BurnToAshes";
constexpr std::string_view ICE_ASH_TEMPLATE = "Game/Materials/BurnToAshesIce";

std::shared_ptr<Material> AshCopy(const Material& source, float level) {
    std::shared_ptr<Material> copy = source.Copy();
    copy->SetFloat(GameConstants::Materials::Property::ASH_LEVEL, level);
    return copy;
}

// Keeps each renderer's slot count and points every slot at the same material, so a later SetFloat
// on that material shows on all who wear it.
void Dress(const MachineInflammable& machine, const std::shared_ptr<Material>& material) {
    if (!material) return;
    for (Renderer* renderer : machine.GetBurnableRenderers()) {
        if (renderer) renderer->setSharedMaterials(Renderer::Materials(renderer->sharedMaterials().size(), material));
    }
}

}  // namespace

void MachineInflammableManager::OnCreateInstance() {
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_EXIT, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void MachineInflammableManager::OnDestroyInstance() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_EXIT, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

void MachineInflammableManager::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    ClearQueues();
}

void MachineInflammableManager::RegisterColor(FireColorType color) {
    const size_t i = Index(color);
    if (i >= COLOR_COUNT || m_ashesMats[i]) return;
    const std::shared_ptr<Material> source =
        Resources::Load<Material>(color == FireColorType::ICE ? ICE_ASH_TEMPLATE : ASH_TEMPLATE);
    // On a failed load the slot stays empty and the next Add of this colour tries again. The
    // creatures are still queued and get Burned, only without the ash look.
    if (!source) return;
    m_ashesMats[i] = AshesMaterials{AshCopy(*source, 0.f), AshCopy(*source, 0.f), AshCopy(*source, 1.f)};
}

const MachineInflammableManager::AshesMaterials* MachineInflammableManager::materials(FireColorType color) const {
    const auto& materials = m_ashesMats[Index(color)];
    return materials ? &*materials : nullptr;
}

void MachineInflammableManager::Add(MachineInflammable* machine, FireColorType color) {
    if (machine) instance()->DoAdd(machine, color);
}

void MachineInflammableManager::DoAdd(MachineInflammable* machine, FireColorType color) {
    const size_t i = Index(color);
    if (!m_ashesMats[i]) RegisterColor(color);
    const AshesMaterials* mats = materials(color);
    // A new colour has timer 0, so its first creature starts a group at once. One added at 0.2 s
    // joins at ash level 0.2 / 1.25 = 0.16; one added at 0.6 s waits.
    if (m_timers[i] <= JOIN_WINDOW) {
        if (mats) Dress(*machine, mats->disintegrate);
        m_disintegrate[i].emplace_back(machine);
    } else {
        if (mats) Dress(*machine, mats->wait);
        m_wait[i].emplace_back(machine);
    }
}

void MachineInflammableManager::Update() {
    for (size_t i = 0; i < COLOR_COUNT; ++i) {
        const AshesMaterials* mats = m_ashesMats[i] ? &*m_ashesMats[i] : nullptr;
        std::vector<Ref<MachineInflammable>>& group = m_disintegrate[i];
        if (!group.empty()) {
            m_timers[i] += Time::Delta();
            if (m_timers[i] >= DISINTEGRATE_TIME) {
                // The group is emptied before the calls while the timer is still past JOIN_WINDOW,
                // so a creature added from inside Burned goes to the waiting group, not the list
                // being walked.
                for (MachineInflammable* machine : std::exchange(group, {})) {
                    if (!machine) continue;
                    machine->Burned();
                    if (mats) Dress(*machine, mats->end);
                }
                // Zeroed before the level is written below, so the shared material is back at 0
                // for the next group.
                m_timers[i] = 0.f;
            }
            if (mats)
                mats->disintegrate->SetFloat(GameConstants::Materials::Property::ASH_LEVEL,
                                             m_timers[i] / DISINTEGRATE_TIME);
        } else if (!m_wait[i].empty()) {
            for (MachineInflammable* machine : m_wait[i]) {
                if (machine && mats) Dress(*machine, mats->disintegrate);
            }
            group = std::exchange(m_wait[i], {});
            m_timers[i] = 0.f;
        }
    }
}

void MachineInflammableManager::ClearQueues() {
    for (size_t i = 0; i < COLOR_COUNT; ++i) {
        m_disintegrate[i].clear();
        m_wait[i].clear();
    }
}

}  // namespace game
