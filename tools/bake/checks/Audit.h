#pragma once

#include "bake/Content.h"
#include "engine/resources/ResourceContext.h"
#include "engine/scene/SceneObject.h"

namespace bake {

/// A template, scene or described asset, as the game's own loader read it.
struct Document {
    const Product* product;
    bool forTests;
    Json json;
    Ref<SceneObject> root;  ///< The dormant tree of a template or scene.
};

/// Loads every document the way the game would, and collects what is wrong. Checks look at the result.
///
/// It needs a running engine with nothing mounted, and mounts the content.
class Audit : private DocumentWatcher {
public:
    using Check = void (*)(Audit&);
    /// A text value, and the key that it stands under (for an item of a list, the list's).
    using TextVisitor = std::function<void(const Document&, const std::string& key, const Json& text)>;

    explicit Audit(const Content& content);
    ~Audit() override;

    static bool AddCheck(Check check);
    void RunChecks();

    const Content& content() const { return m_content; }
    /// By the baked file's name.
    const std::map<std::string, Document>& documents() const { return m_documents; }
    /// Visits the game's documents; those for tests may name whatever they like.
    void ForEachText(const TextVisitor& visit) const;

    void Report(Location location, std::string message);
    void Report(const Document& document, const Json& at, std::string message);
    const std::set<Problem>& problems() const { return m_problems; }

    /// Where the object is written or, for one that a model or another template made, the nearest object above it.
    static Json SourceOf(const SceneObject& object, const Document& document);
    /// Where the component is written or, failing that, its object.
    static Json SourceOf(const Component& component, const Document& document);

private:
    void LoadAll(std::span<const Product> products, bool forTests);
    void Load(Document& document);
    void OnDocumentRead(const std::string& file, const Json& json) override;
    void OnError(const std::string& file, const Json& at, std::string_view message) override;

    const Content& m_content;
    std::map<std::string, Document> m_documents;
    const Document* m_loading = nullptr;
    SourceMap m_sourceMap;
    std::set<Problem> m_problems;
    int m_logListener;
};

}  // namespace bake

/// Registers a `void (Audit&)` that `--check` runs.
#define CONTENT_CHECK(...) [[maybe_unused]] static const bool BAKE_UNIQUE(check) = ::bake::Audit::AddCheck(__VA_ARGS__);
