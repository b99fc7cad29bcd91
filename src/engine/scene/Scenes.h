#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Operation.h"

namespace engine {

class LoadContext;

/// A set of root objects that are loaded and unloaded together.
class Scene : public Trackable {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    const std::vector<SceneObject*>& roots() const { return m_roots; }
    /// False until its objects wake, and again once it starts to unload.
    bool loaded() const { return m_loaded; }
    std::string DebugName() const override { return m_name; }

private:
    friend class Lifecycle;
    friend class SceneObject;
    friend class Scenes;

    std::string m_name;
    std::vector<SceneObject*> m_roots;
    bool m_loaded = false;
};

/// A scene as stored: a node whose children are the roots, and the context to load it in.
struct SceneDocument {
    Json node;
    std::shared_ptr<LoadContext> context;
};

/// The loaded scenes. A scene is asked for by its path; its name is the last part of that.
class Scenes {
public:
    enum class Mode { Single, Additive };
    using Source = std::function<std::optional<SceneDocument>(std::string_view path)>;

    /// Says where scenes come from.
    static void SetSource(Source source);

    /// Loads at the start of the next frame. A scene that does not exist logs an error and fails the operation.
    static std::shared_ptr<Operation> Load(std::string_view path, Mode mode = Mode::Single);
    /// Gets ready on the next frame, and shows on the one after unless it is held.
    static std::shared_ptr<Operation> LoadAsync(std::string_view path, Mode mode = Mode::Single);
    /// Loads inside the call: for the first scene, and for tests. None when there is no such scene.
    static Scene* LoadNow(std::string_view path, Mode mode = Mode::Single);
    /// The node of a scene's document, read now unless a load under way has it already, and kept for the next load of
    /// the scene, which then need not read it: for whoever looks at a scene ahead of loading it. None, and nothing
    /// said, when there is no such scene. Valid until the next frame.
    static const Json* ReadAhead(std::string_view path);
    /// Makes the objects of a scene read ahead, dormant and with their fields filled in, so that its next load has only
    /// to place and wake them: for a scene that is sure to load next, while its player waits anyway. No hook of theirs
    /// runs before that load. Nothing when there is no such scene or its objects are made already.
    static void BuildAhead(std::string_view path);
    /// Unloads on the next frame. The operation fails if no such scene is loaded by then.
    static std::shared_ptr<Operation> UnloadAsync(std::string_view path);
    static void UnloadNow(Scene& scene);
    /// Adds an empty scene.
    static Scene& Create(std::string name);

    /// The one that receives new roots. There always is one, if only nameless and empty.
    static Scene& active();
    static void SetActive(Scene& scene);
    /// In the order loaded.
    static std::vector<Scene*> Loaded();
    static Ptr<Scene> Find(std::string_view path);
    /// Whether a load or unload is under way that is not merely being held.
    static bool busy();

    /// After the scene's create and enable hooks, and before the operation is done.
    static Event<Scene&, Mode>& onLoaded();
    static Event<Scene&>& onUnloaded();

    /// Walks the objects of every scene and the kept ones, as `SceneObject::Walk` does.
    static bool Walk(bool inactiveToo, const std::function<bool(SceneObject&)>& visitor);
    /// An active object by name, or by a path that starts at any object ("a/b") or at a root ("/a/b").
    static Ptr<SceneObject> FindObject(std::string_view path);
    static Ptr<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

    template <class T>
    static Ptr<T> FindComponent(bool inactiveToo = false) {
        T* found = nullptr;
        Walk(inactiveToo, [&](SceneObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
        return found;
    }

    template <class T>
    static std::vector<T*> FindComponents(bool inactiveToo = false) {
        std::vector<T*> found;
        Walk(inactiveToo, [&](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) found.push_back(component);
            return false;
        });
        return found;
    }

private:
    friend class Engine;
    friend class SceneObject;
    struct Request;
    struct State;

    static State& state();
    /// Holds the objects that are kept across scenes.
    static Scene& kept();
    static std::shared_ptr<Operation> Enqueue(Request request);
    static void AdvanceRequests();
    static bool Advance(Request& request);
    static std::optional<SceneDocument> Read(std::string_view path);
    /// The dormant holder of the scene's roots, their fields filled in.
    static SceneObject& Build(std::string_view name, const SceneDocument& document);
    static Scene& Show(std::string_view path, const SceneDocument& document, Mode mode);
    static void DestroyRoots(Scene& scene);
    static void DestroyEverything();
};

}  // namespace engine
