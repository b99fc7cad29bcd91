/*
 * Loads each baked document through the engine and ties every fault to a place in the sources.
 * While the documents load, the callbacks store each one's JSON and source positions, and the log
 * listener turns logged errors into problems. The registered checks then walk the finished
 * documents and report through `SourceOf` and `Report`, which lead from a loaded object back to
 * the line that describes it.
 */
#include "bake/checks/Audit.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Shelf.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectLoader.h"

namespace bake {

namespace {

// The checks register themselves from static initialisers in other files, whose order is not
// fixed. A static inside the function exists from its first use on.
std::vector<Audit::Check>& Checks() {
    static std::vector<Audit::Check> checks;
    return checks;
}

void VisitTexts(const Document& document, const std::string& key, const Json& node, const Audit::TextVisitor& visit) {
    if (!node.text().empty()) visit(document, key, node);
    for (const Json& item : node.items()) VisitTexts(document, key, item, visit);
    for (const auto& [innerKey, value] : node.members()) VisitTexts(document, innerKey, value, visit);
}

}  // namespace

Audit::Audit(const Content& content) : m_content(content) {
    // Set before the first load, so that what the loader reads and rejects reaches this audit.
    // Only one audit can be current at a time.
    current = this;
    // An error is blamed on the document being loaded, or on "data" between loads. The listener
    // captures `this`, so the destructor has to remove it.
    m_logListener = Log::AddListener([this](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) Report({m_loading ? m_loading->product->source : "data"}, std::string(message));
    });
    // The game's content comes first and alone, so that it cannot lean on the tests'.
    content.MountGame();
    LoadAll(content.gameProducts(), false);
    content.MountTests();
    LoadAll(content.testProducts(), true);
}

Audit::~Audit() {
    Log::RemoveListener(m_logListener);
    current = nullptr;
}

bool Audit::AddCheck(Check check) {
    Checks().push_back(check);
    return true;
}

void Audit::RunChecks() {
    for (const Check check : Checks()) check(*this);
}

void Audit::LoadAll(std::span<const Product> products, bool forTests) {
    // All are entered before any is loaded, since loading one loads those that it refers to.
    std::vector<Document*> entered;
    for (const Product& product : products) {
        if (product.locations.empty()) continue;
        // The first document of a path stays, so a test file that hides one of the game's is
        // reported and not loaded. Map nodes do not move, which keeps the pointers in `entered`
        // valid while more are added.
        const auto [entry, isNew] = m_documents.emplace(product.path, Document{&product, forTests});
        if (!isNew) Report({product.source}, fmt::format("this hides {}", entry->second.product->source));
        if (isNew) entered.push_back(&entry->second);
    }
    for (Document* document : entered) {
        m_loading = document;
        // An exception costs only the one document; the rest are still loaded.
        try {
            Load(*document);
        } catch (const std::exception& error) {
            Report({document->product->source}, error.what());
        }
    }
    m_loading = nullptr;
}

void Audit::Load(Document& document) {
    const BakedName name(document.product->path);
    if (name.extension == BakedName::TEMPLATE) {
        document.root = Resources::LoadTemplate(name.path);
        return;
    }
    const Class* type = Class::Find(name.className);
    // The order counts: loading is what fills `document.json`, by way of `OnDocumentRead`. If the
    // JSON is still missing after a successful load, the asset did not come from this document,
    // and the code below reports that its path is taken.
    if (type && type->creatable() && type->IsA(Asset::StaticClass()) && Resources::Load(name.path, *type) &&
        !document.json.isNone())
        return;

    // Entered by hand, so that scenes and the reports below have JSON with source positions.
    OnDocumentRead(name.file, Json::Parse(m_content.cache().Read(document.product->digest)));
    if (name.extension == BakedName::SCENE) {
        ResourceContext context(name.file);
        ObjectLoader loader(context);
        document.root = &loader.Build(name.path, document.json);
        loader.Fill();
    } else if (type && Resources::Load(name.path, *type)) {
        Report(document, document.json, fmt::format("another {} has the same path", name.className));
    } else {
        Report(document, document.json["class"], fmt::format("there is no class of asset '{}'", name.className));
    }
}

void Audit::OnDocumentRead(const std::string& file, const Json& json) {
    const auto found = m_documents.find(file);
    if (found == m_documents.end()) return;
    // `Report` later looks up positions by these nodes, so the JSON that is stored is also the one
    // whose locations are restored.
    found->second.json = json;
    m_sourceMap.Restore(json, m_content.cache().Read(found->second.product->locations));
}

void Audit::OnError(const std::string& file, const Json& at, std::string_view message) {
    const auto found = m_documents.find(file);
    if (found == m_documents.end()) return Report({file}, std::string(message));
    Report(found->second, at, std::string(message));
}

void Audit::ForEachText(const TextVisitor& visit) const {
    for (const auto& [file, document] : m_documents) {
        if (!document.forTests) VisitTexts(document, "", document.json, visit);
    }
}

// Climbs to the root and then descends through "children" by name. If "Body" is written but its
// child "Arm" came from a model, a fault in "Arm" points to "Body".
Json Audit::SourceOf(const SceneObject& object, const Document& document) {
    if (&object == document.root || !object.parent()) return document.json;
    const Json parent = SourceOf(*object.parent(), document);
    return parent["children"].Has(object.name()) ? parent["children"][object.name()] : parent;
}

Json Audit::SourceOf(const Component& component, const Document& document) {
    const Json node = SourceOf(component.object(), document);
    const std::string name(component.objectClass().name());
    return node["components"].Has(name) ? node["components"][name] : node;
}

void Audit::Report(Location location, std::string message) {
    m_problems.insert({std::move(location), std::move(message)});
}

void Audit::Report(const Document& document, const Json& at, std::string message) {
    // A node without a known position falls back to the document's source file. If the node stands
    // in another file, say a.yaml used by b.yaml, the fault is placed in a.yaml and the message
    // names b.yaml.
    const Location location = m_sourceMap.Find(at).value_or(Location{document.product->source});
    if (location.file != document.product->source) message += fmt::format(" (as used by {})", document.product->source);
    Report(location, std::move(message));
}

}  // namespace bake
