#include "engine/animation/play/Performance.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/DataForm.h"

namespace engine {
namespace {

constexpr size_t USUAL_EVENTS_A_FRAME = 4;

}  // namespace

Performance::Performance(Animator& animator, std::shared_ptr<const ClipSet> clips)
    : m_animator(animator), m_culprit(animator), m_clips(std::move(clips)), m_parameters(m_clips->graph()) {
    const StateGraph& graph = m_clips->graph();
    m_layers.reserve(graph.layers.size());
    for (size_t layer = 0; layer < graph.layers.size(); ++layer) m_layers.emplace_back(*this, static_cast<int>(layer));
    for (const std::unique_ptr<StateBehaviour>& behaviour : graph.behaviours) {
        m_behaviours.emplace_back(static_cast<StateBehaviour*>(CloneObject(*behaviour).release()));
        Guard(&animator, [&] { m_behaviours.back()->OnCreate(); });
    }
    m_events.reserve(USUAL_EVENTS_A_FRAME);
}

void Performance::Advance(float seconds) {
    if (std::exchange(m_advancing, true)) return;
    if (std::exchange(m_stopped, false)) {
        for (LayerPlayer& layer : m_layers) layer.Clear();
    }
    for (LayerPlayer& layer : m_layers) {
        if (!m_stopped) layer.Steer();
    }
    m_parameters.ClearUsedTriggers();
    for (LayerPlayer& layer : m_layers) layer.Advance(seconds, m_events);
    if (!m_stopped) Show();
    SendEvents();
    m_advancing = false;
}

void Performance::Show() {
    if (!m_pose) m_pose.emplace(*m_clips, m_animator.object());
    for (const LayerPlayer& layer : m_layers) layer.AddTo(*m_pose);
    m_pose->Write();
}

void Performance::SendEvents() {
    for (const ClipEvent* event : m_events) {
        if (m_stopped || !m_animator.sendsEvents()) break;
        m_animator.object().Send(event->method, event->argument.isNone() ? Value{} : ValueOf(event->argument));
    }
    m_events.clear();
}

void Performance::Stop() {
    m_stopped = true;
    m_parameters.Reset();
    for (LayerPlayer& layer : m_layers) layer.CancelRequest();
}

void Performance::LetGo() {
    if (m_pose) m_pose->Write();
}

}  // namespace engine
