/*
 * Runs one frame of an animator: all layers steer, used triggers are cleared, the clocks advance,
 * the pose is written and the events go out. `Stop` may come at any point, even from a hook, so
 * its flag is tested between these steps, and the visits are dropped only when the next advance
 * begins. The lists live in one block of memory that is freed as a whole.
 */
#include "engine/animation/play/Performance.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/DataForm.h"

namespace engine {
namespace {

constexpr size_t USUAL_EVENTS_A_FRAME = 4;

/// What one performance of `clips` takes of its block, the alignment of each list included.
size_t MemoryFor(const ClipSet& clips) {
    constexpr size_t LISTS = 6;
    const size_t layers = clips.graph().layers.size();
    // This need not be exact: what does not fit in the block comes from the heap.
    return Parameters::MemoryFor(clips.graph()) + layers * (sizeof(LayerPlayer) + LayerPlayer::MemoryFor()) +
           USUAL_EVENTS_A_FRAME * sizeof(const ClipEvent*) + Pose::MemoryFor(clips) + LISTS * alignof(std::max_align_t);
}

constexpr std::align_val_t BLOCK_ALIGNMENT{64};
// The size of the resource, rounded up to a multiple of 16: 40 bytes would give 48.
constexpr size_t BLOCK_START = (sizeof(std::pmr::monotonic_buffer_resource) + 15) / 16 * 16;

/// A block of `size` bytes for the lists, on lines of memory of its own, which hands out from its start what does not
/// overflow it.
std::pmr::monotonic_buffer_resource* MakeBlock(size_t size) {
    std::byte* const block = static_cast<std::byte*>(::operator new(BLOCK_START + size, BLOCK_ALIGNMENT));
    return new (block) std::pmr::monotonic_buffer_resource(block + BLOCK_START, size, std::pmr::new_delete_resource());
}

}  // namespace

void Performance::Block::operator()(std::pmr::monotonic_buffer_resource* memory) const {
    // The destructor gives back what overflowed to the heap. The resource sits at the very start
    // of the block, so its address is also the one to free.
    memory->~monotonic_buffer_resource();
    ::operator delete(memory, BLOCK_ALIGNMENT);
}

// Members are made in the order of their declaration. `m_clips` is the last, so `clips` is moved
// from only after the others have read it.
Performance::Performance(Animator& animator, std::shared_ptr<const ClipSet> clips)
    : m_memory(MakeBlock(MemoryFor(*clips))),
      m_clipSet(clips.get()),
      m_parameters(clips->graph(), m_memory.get()),
      m_events(m_memory.get()),
      m_animator(animator),
      m_culprit(animator),
      m_clips(std::move(clips)) {
    // Nothing destroys the layers; their memory just goes with the block.
    static_assert(std::is_trivially_destructible_v<LayerPlayer>);
    const StateGraph& graph = m_clips->graph();
    auto* const layers =
        static_cast<LayerPlayer*>(m_memory->allocate(graph.layers.size() * sizeof(LayerPlayer), alignof(LayerPlayer)));
    for (size_t layer = 0; layer < graph.layers.size(); ++layer) {
        std::construct_at(layers + layer, *this, static_cast<int>(layer), m_memory.get());
    }
    m_layers = {layers, graph.layers.size()};
    for (const std::unique_ptr<StateBehaviour>& behaviour : graph.behaviours) {
        m_behaviours.emplace_back(static_cast<StateBehaviour*>(CloneObject(*behaviour).release()));
        // Called directly, because `CallBehaviours` skips everything while stopped, as a new
        // performance is.
        Guard(&animator, [&] { m_behaviours.back()->OnCreate(); });
    }
    m_events.reserve(USUAL_EVENTS_A_FRAME);
}

void Performance::Advance(float seconds) {
    // Stays set until the events are sent, so no hook or receiver can change the visits or the
    // event list while they are being walked.
    if (std::exchange(m_advancing, true)) return;
    if (std::exchange(m_stopped, false)) {
        for (LayerPlayer& layer : m_layers) layer.Clear();
    }
    for (LayerPlayer& layer : m_layers) {
        if (!m_stopped) layer.Steer();
    }
    // Only after all layers have steered, so that one trigger can move several of them.
    m_parameters.ClearUsedTriggers();
    for (LayerPlayer& layer : m_layers) layer.Advance(seconds, m_events);
    if (!m_stopped) Show();
    SendEvents();
    m_advancing = false;
}

void Performance::Show() {
    if (!m_posed) {
        m_pose.emplace(*m_clips, m_animator.object(), m_memory.get());
        m_posed = true;
    }
    for (const LayerPlayer& layer : m_layers) layer.AddTo(*m_pose);
    m_pose->Write();
}

void Performance::SendEvents() {
    for (const ClipEvent* event : m_events) {
        // Tested for each event, since a receiver may stop the animator. The events left over are
        // dropped below.
        if (m_stopped || !m_animator.sendsEvents()) break;
        m_animator.object().Send(event->method, event->argument.isNone() ? Value{} : ValueOf(event->argument));
    }
    m_events.clear();
}

void Performance::Stop() {
    // The visits stay for now, as a layer may be walking them. Parameters and requests set after
    // this call hold for the next advance.
    m_stopped = true;
    m_parameters.Reset();
    for (LayerPlayer& layer : m_layers) layer.CancelRequest();
}

void Performance::LetGo() {
    // Without a pose, no clip has changed anything yet.
    if (m_pose) m_pose->Write();
}

}  // namespace engine
