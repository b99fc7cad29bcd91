/*
 * Numbers layers by their place in one list of names, and turns names into masks for code and for
 * JSON data.
 */
#include "engine/scene/Layers.h"

#include "engine/reflect/DataForm.h"

namespace engine {
namespace {

// Created on the first call, so `Define` can run even while other files' statics are being set up.
// The names given here hold layers 0 to 2.
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default", "Ignore Raycast", "UI"};
    return names;
}

}  // namespace

bool Layers::Define(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        // A name that is known keeps its number, so defining it twice uses up no layer.
        if (Find(name) >= 0) continue;
        if (Names().size() == COUNT) throw std::length_error(fmt::format("no layer is left for '{}'", name));
        Names().emplace_back(name);
    }
    return true;
}

int Layers::Find(std::string_view name) {
    const auto found = std::find(Names().begin(), Names().end(), name);
    return found == Names().end() ? -1 : static_cast<int>(found - Names().begin());
}

std::string_view Layers::Name(int layer) {
    return layer >= 0 && layer < std::ssize(Names()) ? Names()[layer] : std::string_view();
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) mask = mask | Of(Layers::Find(name));
    return mask;
}

// Items apply in order: "all" then "-UI" gives every layer but UI, while "-UI" then "all" gives
// every layer.
void DataForm<LayerMask>::Load(LayerMask& mask, const Json& data, LoadContext& context) {
    mask = {};
    for (const Json& item : detail::ListItems(data)) {
        const bool out = item.text().starts_with('-');
        const std::string_view name = std::string_view(item.text()).substr(out ? 1 : 0);
        const LayerMask named = name == "all" ? LayerMask::All() : LayerMask::Named({name});
        // Numbers are tested first, or they would be reported as unknown names. Their bits are
        // added to the mask as they stand.
        if (item.isInteger()) {
            mask.bits |= static_cast<uint32_t>(item.AsLong());
        } else if (named.bits == 0) {
            context.Error(item, fmt::format("there is no layer '{}'", name));
        } else {
            mask = out ? mask & ~named : mask | named;
        }
    }
}

Json DataForm<LayerMask>::Save(LayerMask mask) {
    // Saved as bits, not names, so the number keeps its meaning only while layers are defined in
    // the same order.
    return mask.bits;
}

}  // namespace engine
