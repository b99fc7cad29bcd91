/*
 * Fills in the fire nodes of burnable decorations in baked templates and scenes. A first pass over
 * the products parses and collects the documents that want nodes, and only if there are some is an
 * engine started and the content mounted. Each such decoration is then built as a real object, the
 * game places the nodes, and the result is written into the document. The product finally gets the
 * digest of the new text.
 */
#include "bake/decorations/FireNodes.h"

#include "bake/Content.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/resources/ResourceContext.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/SceneObject.h"
#include "game/fire/burning/InflammableDecoration.h"

namespace bake {

namespace {

constexpr std::array<std::string_view, 2> TREE_EXTENSIONS{".template", ".scene"};
constexpr std::string_view COMPONENT = "InflammableDecoration";
constexpr std::string_view NODES = "fireNodes";

/// A decoration that leaves its nodes to the placement.
bool WantsNodes(const Json& node) {
    const Json decoration = node["components"][COMPONENT];
    return decoration.isObject() && decoration[NODES].empty();
}

/// Every node of the tree that wants fire nodes, parents first.
void CollectWanting(const Json& node, std::vector<Json>& found) {
    // A node that wants fire nodes may have children that do too, so the walk goes on below it.
    if (WantsNodes(node)) found.push_back(node);
    for (const auto& [name, child] : node["children"].members()) CollectWanting(child, found);
}

// One node at (1, 2, 0) with scale 0.5 becomes [{"localPosition": [1, 2, 0], "scale": 0.5}].
Json ToJson(const std::vector<game::FireNodeData>& nodes) {
    Json list = Json::Array();
    for (const game::FireNodeData& node : nodes) {
        const Vec3& at = node.localPosition;
        list.Add(Json::Object({{"localPosition", Json::Array({at.x, at.y, at.z})}, {"scale", node.scale}}));
    }
    return list;
}

/// The game's own placement over the view of the decoration that `node` makes, as it stands in its document.
std::vector<game::FireNodeData> PlaceOver(const Json& node, const std::string& document) {
    // Builds a throwaway object: the nodes are copied out before it is destroyed. The result is
    // empty if the object lacks the component or the placement finds nothing.
    ResourceContext context(document);
    ObjectLoader loader(context);
    SceneObject& object = loader.Build("decoration", node);
    loader.Fill();
    std::vector<game::FireNodeData> nodes;
    if (const Ptr<game::InflammableDecoration> decoration = object.GetComponent<game::InflammableDecoration>()) {
        decoration->SetupFireNodes();
        nodes = decoration->fireNodes();
    }
    object.DestroyNow();
    return nodes;
}

}  // namespace

bool PlaceFireNodes(const Content& content, std::vector<Product>& products, const Cache& cache,
                    std::set<Problem>& problems) {
    // These pointers lead into `products`, which must not grow or be reordered until the last
    // digest is set.
    std::vector<std::pair<Product*, Json>> wanting;
    for (Product& product : products) {
        if (std::ranges::none_of(TREE_EXTENSIONS, [&](std::string_view ext) { return product.path.ends_with(ext); }))
            continue;
        const std::string bytes = cache.Read(product.digest);
        // A plain text search spares parsing the documents that never mention the component.
        if (bytes.find(COMPONENT) == std::string::npos) continue;
        Json document = Json::Parse(bytes);
        std::vector<Json> found;
        CollectWanting(document, found);
        if (!found.empty()) wanting.emplace_back(&product, std::move(document));
    }
    if (wanting.empty()) return false;

    // The engine must outlive every object built below, so it stays in scope until the function
    // ends.
    const Engine engine;
    Log::SilenceConsole();
    content.MountGame();
    content.MountTests();
    for (auto& [product, document] : wanting) {
        std::vector<Json> found;
        CollectWanting(document, found);
        for (Json& node : found) {
            const std::vector<game::FireNodeData> nodes = PlaceOver(node, product->source);
            if (nodes.empty()) {
                // One failure does not stop the others. The problem carries no line, so several
                // such decorations in one source become a single entry in the set.
                problems.insert(
                    {{product->source, 0}, "a burnable decoration here has no view for its fire nodes to cover"});
                continue;
            }
            // The entries of `found` have to share their data with `document`, because it is
            // `document` that is written out below.
            node.EnsureObject("components").EnsureObject(COMPONENT).Set(NODES, ToJson(nodes));
        }
        product->digest = cache.Keep(document.ToString());
    }
    return true;
}

}  // namespace bake
