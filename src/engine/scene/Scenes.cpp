#include "engine/scene/Scenes.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Time.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/ObjectLoader.h"

namespace engine {
namespace {

std::string_view NameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

/// What the objects of a scene built ahead take in large blocks of fresh memory as they wake, start and first draw,
/// whose pages the system faults in one by one: they are faulted in as the objects are built. A few megabytes, no more
/// than such a show takes, since what it leaves of them waits in the heap until the frame after it, on top of all that
/// the scene that it replaces holds then, when the process is at its largest.
constexpr size_t SHOW_BYTES = size_t{4} << 20;
/// Readied with the objects built ahead, and let go into the heap as they are shown, for the frame that shows them.
std::optional<ProcessMemory::PagesAhead> pagesAhead;
/// The frames until large blocks go back to the system again, once the pages are let go.
int pagesLentFor = 0;

/// The frame after the one that showed what was built ahead: it has taken what it needed of the pages.
void GiveBackLentPages() {
    if (pagesLentFor == 0 || --pagesLentFor > 0) return;
    ProcessMemory::GiveBackLargeBlocks();
    ProcessMemory::ReturnUnused();
}
FRAME_STEP(Phase::Present, GiveBackLentPages)

}  // namespace

struct Scenes::Request {
    enum class Kind { Load, LoadAsync, Unload };

    Kind kind;
    std::string path;
    Mode mode = Mode::Single;
    std::shared_ptr<Operation> operation = std::make_shared<Operation>();
    std::optional<SceneDocument> document;  // once it is ready
};

struct Scenes::State {
    Source source;
    std::vector<std::shared_ptr<Scene>> scenes;
    Ref<Scene> active;
    Scene kept{"(kept)"};
    std::list<Request> requests;
    std::map<std::string, SceneDocument, std::less<>> readAhead;  // by the scene's name
    /// The dormant holders of the roots that `BuildAhead` made, by the scene's name.
    std::map<std::string, Ref<SceneObject>, std::less<>> builtAhead;
    Event<Scene&, Mode> onLoaded;
    Event<Scene&> onUnloaded;
};

Scenes::State& Scenes::state() {
    static State& state = *new State;  // never destroyed: statics that hold templates may outlive it
    return state;
}

Scene& Scenes::kept() {
    return state().kept;
}

Event<Scene&, Scenes::Mode>& Scenes::onLoaded() {
    return state().onLoaded;
}

Event<Scene&>& Scenes::onUnloaded() {
    return state().onUnloaded;
}

void Scenes::SetSource(Source source) {
    state().source = std::move(source);
}

std::shared_ptr<Operation> Scenes::Enqueue(Request request) {
    return state().requests.emplace_back(std::move(request)).operation;
}

std::shared_ptr<Operation> Scenes::Load(std::string_view path, Mode mode) {
    return Enqueue({Request::Kind::Load, std::string(path), mode});
}

std::shared_ptr<Operation> Scenes::LoadAsync(std::string_view path, Mode mode) {
    return Enqueue({Request::Kind::LoadAsync, std::string(path), mode});
}

std::shared_ptr<Operation> Scenes::UnloadAsync(std::string_view path) {
    return Enqueue({Request::Kind::Unload, std::string(path)});
}

bool Scenes::busy() {
    return std::any_of(state().requests.begin(), state().requests.end(),
                       [](const Request& request) { return !(request.document && request.operation->held()); });
}

void Scenes::AdvanceRequests() {
    // What these ask for in turn waits for the next frame.
    auto& requests = state().requests;
    auto request = requests.begin();
    for (size_t remaining = requests.size(); remaining > 0; --remaining) {
        request = Advance(*request) ? requests.erase(request) : std::next(request);
    }
}

bool Scenes::Advance(Request& request) {
    Operation& operation = *request.operation;
    if (request.kind == Request::Kind::Unload) {
        Scene* scene = Find(request.path);
        if (scene) UnloadNow(*scene);
        operation.Finish(scene ? "" : fmt::format("the scene '{}' is not loaded", request.path));
        return true;
    }

    if (!request.document) {
        request.document = Read(request.path);
        if (!request.document) {
            operation.Finish(fmt::format("there is no scene '{}'", request.path));
            return true;
        }
        operation.setProgress(Operation::HELD_PROGRESS);
        if (request.kind == Request::Kind::LoadAsync) return false;
    }
    if (operation.held()) return false;

    Show(request.path, *request.document, request.mode);
    operation.Finish();
    return true;
}

std::optional<SceneDocument> Scenes::Read(std::string_view path) {
    auto& readAhead = state().readAhead;
    if (const auto ahead = readAhead.find(NameOf(path)); ahead != readAhead.end()) {
        std::optional<SceneDocument> document = std::move(ahead->second);
        readAhead.erase(ahead);
        return document;
    }
    std::optional<SceneDocument> document = state().source ? state().source(path) : std::nullopt;
    if (!document) Log::Error("there is no scene '{}'", path);
    return document;
}

const Json* Scenes::ReadAhead(std::string_view path) {
    for (const Request& request : state().requests) {
        if (request.document && request.kind != Request::Kind::Unload && NameOf(request.path) == NameOf(path))
            return &request.document->node;
    }
    auto& readAhead = state().readAhead;
    auto ahead = readAhead.find(NameOf(path));
    if (ahead == readAhead.end()) {
        std::optional<SceneDocument> document = state().source ? state().source(path) : std::nullopt;
        if (!document) return nullptr;
        ahead = readAhead.emplace(std::string(NameOf(path)), std::move(*document)).first;
    }
    return &ahead->second.node;
}

void Scenes::BuildAhead(std::string_view path) {
    const std::string_view name = NameOf(path);
    if (state().builtAhead.contains(name) || !ReadAhead(path)) return;
    const auto ahead = state().readAhead.find(name);
    // A load under way has the document, and builds it itself.
    if (ahead == state().readAhead.end()) return;
    state().builtAhead.emplace(std::string(name), &Build(name, ahead->second));
    if (!pagesAhead) pagesAhead.emplace(SHOW_BYTES);
}

SceneObject& Scenes::Build(std::string_view name, const SceneDocument& document) {
    LoadContext plain;
    ObjectLoader loader(document.context ? *document.context : plain);
    SceneObject& holder = loader.Build(std::string(name), document.node);
    loader.Fill();
    return holder;
}

Scene* Scenes::LoadNow(std::string_view path, Mode mode) {
    const std::optional<SceneDocument> document = Read(path);
    return document ? &Show(path, *document, mode) : nullptr;
}

Scene& Scenes::Show(std::string_view path, const SceneDocument& document, Mode mode) {
    const auto former = state().scenes;
    Scene& scene = *state().scenes.emplace_back(std::make_shared<Scene>(std::string(NameOf(path))));
    if (mode == Mode::Single) {
        for (const auto& old : former) UnloadNow(*old);
        state().active = &scene;
        Time::s_state.levelLoadedAt = Time::Now();
    }

    SceneObject* holder = nullptr;
    if (const auto built = state().builtAhead.find(scene.name()); built != state().builtAhead.end()) {
        holder = built->second;
        state().builtAhead.erase(built);
        if (pagesAhead) {
            pagesAhead.reset();
            pagesLentFor = 2;
        }
    }
    if (!holder) holder = &Build(scene.name(), document);
    const std::vector<SceneObject*> roots = std::exchange(holder->m_children, {});
    for (SceneObject* root : roots) {
        root->Link(nullptr, &scene);
        root->m_transform->OnAfterLoad();
    }
    holder->DestroyNow();

    scene.m_loaded = true;
    Lifecycle::RefreshActive(roots);
    onLoaded().Invoke(scene, mode);
    return scene;
}

void Scenes::DestroyRoots(Scene& scene) {
    // Destroy hooks may make new roots. Those that are dying already belong to a call further up the stack.
    const auto living = [](const SceneObject* root) { return !root->m_dying; };
    while (std::any_of(scene.m_roots.begin(), scene.m_roots.end(), living)) {
        Lifecycle::DestroyNow(std::vector(scene.m_roots));
    }
}

void Scenes::UnloadNow(Scene& scene) {
    if (!std::exchange(scene.m_loaded, false)) return;
    DestroyRoots(scene);

    auto& scenes = state().scenes;
    const auto found = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == &scene; });
    ReleaseAtEndOfFrame(std::move(*found));
    scenes.erase(found);
    if (state().active == &scene) state().active = scenes.empty() ? nullptr : scenes.front().get();
    onUnloaded().Invoke(scene);
}

void Scenes::DestroyEverything() {
    while (!Loaded().empty() || !kept().m_roots.empty()) {
        for (Scene* scene : Loaded()) UnloadNow(*scene);
        DestroyRoots(kept());
    }
    state().requests.clear();
    state().readAhead.clear();
    for (auto& [name, holder] : std::exchange(state().builtAhead, {}))
        if (holder) holder->DestroyNow();
    if (pagesAhead || pagesLentFor > 0) {
        pagesAhead.reset();
        pagesLentFor = 0;
        ProcessMemory::GiveBackLargeBlocks();
    }
    state().onLoaded.Clear();
    state().onUnloaded.Clear();
}

Scene& Scenes::Create(std::string name) {
    Scene& scene = *state().scenes.emplace_back(std::make_shared<Scene>(std::move(name)));
    scene.m_loaded = true;
    return scene;
}

Scene& Scenes::active() {
    if (!state().active) state().active = state().scenes.empty() ? &Create("") : state().scenes.front().get();
    return *state().active;
}

void Scenes::SetActive(Scene& scene) {
    if (scene.loaded()) state().active = &scene;
}

std::vector<Scene*> Scenes::Loaded() {
    std::vector<Scene*> loaded;
    for (const auto& scene : state().scenes) {
        if (scene->loaded()) loaded.push_back(scene.get());
    }
    return loaded;
}

Ptr<Scene> Scenes::Find(std::string_view path) {
    for (Scene* scene : Loaded()) {
        if (scene->name() == NameOf(path)) return scene;
    }
    return nullptr;
}

bool Scenes::Walk(bool inactiveToo, const std::function<bool(SceneObject&)>& visitor) {
    const auto walk = [&](const Scene& scene) {
        return std::any_of(scene.m_roots.begin(), scene.m_roots.end(), [&](const SceneObject* root) {
            return (inactiveToo || root->activeInHierarchy()) && root->Walk(inactiveToo, visitor);
        });
    };
    const auto& scenes = state().scenes;
    return std::any_of(scenes.begin(), scenes.end(), [&](auto& scene) { return walk(*scene); }) || walk(kept());
}

Ptr<SceneObject> Scenes::FindObject(std::string_view path) {
    const bool fromRoot = path.starts_with('/');
    if (fromRoot) path.remove_prefix(1);
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));

    SceneObject* found = nullptr;
    const bool any = Walk(false, [&](SceneObject& object) {
        if (object.name() != first || (fromRoot && object.parent())) return false;
        found = object.Find(rest);
        return found && found->activeInHierarchy();
    });
    return any ? found : nullptr;
}

Ptr<SceneObject> Scenes::FindWithTag(std::string_view tag) {
    const std::vector<SceneObject*> found = FindAllWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> Scenes::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    Walk(false, [&](SceneObject& object) {
        if (object.tag() == tag) found.push_back(&object);
        return false;
    });
    return found;
}

}  // namespace engine
