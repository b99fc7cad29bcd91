/*
 * Loads pictures through a state machine that the loaders and their manager drive together. A
 * loader moves itself from QUEUE_PENDING to QUEUE, the manager moves it to LOADING when a slot is
 * free, and a reply takes it through POST_LOADING to IDLE. The manager is not told when a load
 * ends; it looks at the states on its own frame and frees the slots.
 */
#include "game/assets/remote/RemoteImageLoader.h"

#include "engine/base/Time.h"
#include "engine/http/Http.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"

namespace game {

using State = RemoteImageLoader::State;

DESCRIBE(RemoteImageLoader, m_url, m_placeholderImage, m_loadingPlaceholderTemplate)
DESCRIBE(RemoteImageLoaderManager)

void RemoteImageLoader::OnCreate() {
    m_targetImage = GetComponent<RawImage>();
    // An address set beforehand is queued here, since Load would ignore the same one.
    if (!m_url.empty()) m_state = State::QUEUE_PENDING;
}

void RemoteImageLoader::OnDisable() {
    // Without its frames it would hold its slot for ever. It asks again when it is back.
    if (m_state == State::QUEUE || m_state == State::LOADING) ChangeState(State::QUEUE_PENDING);
    if (m_state == State::POST_LOADING) ChangeState(State::IDLE);
}

void RemoteImageLoader::Load(std::string_view url) {
    if (url == m_url) return;
    m_url = url;
    // An inactive loader waits in QUEUE_PENDING until OnFrame runs for it.
    ChangeState(activeAndEnabled() ? State::QUEUE : State::QUEUE_PENDING);
}

void RemoteImageLoader::OnFrame() {
    constexpr float POST_LOADING_FRAMES = 2;
    if (m_state == State::QUEUE_PENDING) {
        ChangeState(State::QUEUE);
    } else if (m_state == State::LOADING && m_call->done()) {
        const HttpResponse& response = m_call->response();
        Show(response.ok() ? Texture::Decode(response.body, "from the network") : nullptr);
    } else if (m_state == State::LOADING) {
        // Unscaled time keeps the limit running while game time is slowed or stopped.
        if ((m_timer += Time::UnscaledDelta()) < REQUEST_TIMEOUT) return;
        ChangeState(State::IDLE);
        ToggleImage(true);
    } else if (m_state == State::POST_LOADING && ++m_timer >= POST_LOADING_FRAMES) {
        ChangeState(State::IDLE);
    }
}

void RemoteImageLoader::ChangeState(State newState) {
    // Leaving a state drops its call, so m_call is set only in LOADING, where OnFrame dereferences
    // it.
    if (m_call) std::exchange(m_call, {})->Cancel();
    m_state = newState;
    m_timer = 0.f;
    if (newState == State::LOADING) m_call = Http::Send({.url = m_url});
    if (newState != State::QUEUE) return;
    // With no address the placeholder is shown at once and no slot is asked for.
    if (m_url.empty()) return Show(nullptr);
    ToggleImage(false);
    RemoteImageLoaderManager::Add(*this);
}

void RemoteImageLoader::Show(const std::shared_ptr<Texture>& picture) {
    m_targetImage->setTexture(picture ? picture : m_placeholderImage);
    ToggleImage(true);
    ChangeState(State::POST_LOADING);
}

void RemoteImageLoader::ToggleImage(bool show) {
    m_targetImage->setColor(Color::white.WithAlpha(show ? 1.f : 0.f));
    if (!show && !m_loadingPlaceholderInstance && m_loadingPlaceholderTemplate) {
        m_loadingPlaceholderInstance = m_loadingPlaceholderTemplate->Instantiate(&object());
        m_loadingPlaceholderInstance->GetComponent<RectTransform>()->setAnchoredPosition({});
    }
    if (m_loadingPlaceholderInstance) m_loadingPlaceholderInstance->SetActive(!show);
}

void RemoteImageLoaderManager::Add(RemoteImageLoader& loader) {
    // A loader that asks again gives up its old place, so it is queued only once.
    std::erase(instance()->m_queue, Ref(&loader));
    instance()->m_queue.push_back(&loader);
}

void RemoteImageLoaderManager::OnFrame() {
    std::erase_if(m_loading, [](const RemoteImageLoader* loader) {
        return !loader || (loader->state() != State::LOADING && loader->state() != State::POST_LOADING);
    });
    while (!m_queue.empty() && m_loading.size() < MAX_SIMULTANEOUS_LOADS) {
        RemoteImageLoader* loader = m_queue.front();
        m_queue.pop_front();
        // Loaders that died or changed state while waiting are skipped without using a slot.
        if (!loader || loader->state() != State::QUEUE) continue;
        m_loading.push_back(loader);
        loader->ChangeState(State::LOADING);
    }
}

}  // namespace game
