/*
 * Builds a whole document out of a file and the files that it starts from. `Flatten` reads one
 * file, fills in its parameters and passes the result to `Resolve`, which flattens each base by
 * calling `Flatten` again and lays them over one another, with the file itself last. The Patch
 * methods do the laying over, member by member or along a path of children. They write through
 * `Json` handles into the target, and each new map takes over a source location, so that `Fail`
 * can still name a line.
 */
#include "bake/frame/Inheritance.h"

namespace bake {

namespace {

std::string KindOf(const std::string& path) {
    return path.substr(0, path.find('/'));
}

bool IsTreeDirective(std::string_view key) {
    return key == "with" || key == "parameters" || key == "before";
}

/// The name in "$name", or nothing for any other value.
std::string ParameterName(const Json& value) {
    const std::string& text = value.text();
    const bool named = text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1]));
    return named ? text.substr(1) : "";
}

}  // namespace

Json Inheritance::Flatten(const std::string& path, const Json& arguments, Shape shape) {
    const Json written = m_job.ReadYaml(path);
    if (!written.isObject()) m_job.Fail(written, "expected a map of keys and values");

    Json parameters = Json::Object();
    Json passedUp = Json::Object();
    const Json declared = shape == Shape::Node ? written["parameters"] : Json();
    for (const auto& [name, value] : declared.members()) parameters.Set(name, value);
    // Arguments replace the defaults of declared parameters; the others go on to the file's own
    // base.
    for (const auto& [name, value] : arguments.members()) (declared.Has(name) ? parameters : passedUp).Set(name, value);

    // Stays on the chain only while its bases and children are resolved, so a template may be used
    // twice side by side but not inside itself.
    m_open.push_back(path);
    Json flat = Resolve(Substitute(written, parameters), KindOf(path), passedUp, shape);
    m_open.pop_back();
    return flat;
}

Json Inheritance::Substitute(const Json& value, const Json& parameters) {
    // In a file without parameters, "$name" is ordinary text.
    if (const std::string name = ParameterName(value); !name.empty() && !parameters.empty()) {
        if (!parameters.Has(name)) m_job.Fail(value, "'{}' is not among this file's parameters", name);
        // A parameter's value is copied without further substitution. One that is null comes out
        // as none and its key is left out, whereas a `null` written in place stays and removes
        // what a base has.
        return parameters[name].isNull() ? Json() : Substitute(parameters[name], {});
    }
    if (!value.isArray() && !value.isObject()) return value;

    // The copy keeps later patches out of the parsed file, which the job holds for further reads.
    Json copy = m_job.sourceMap().Like(value.isArray() ? Json::Array() : Json::Object(), value);
    for (const Json& item : value.items()) {
        if (Json result = Substitute(item, parameters); !result.isNone()) copy.Add(result);
    }
    for (const auto& [key, member] : value.members()) {
        if (Json result = Substitute(member, parameters); !result.isNone()) copy.Set(key, result);
    }
    return copy;
}

Json Inheritance::Resolve(const Json& patch, const std::string& kind, const Json& passedUp, Shape shape) {
    const Json from = patch["from"];
    const Json with = shape == Shape::Node ? patch["with"] : Json();
    Json arguments = Json::Object();
    // The later one wins, so what the user of this file passes up overrides the file's own
    // `with:`.
    for (const Json& given : {with, passedUp}) {
        for (const auto& [name, value] : given.members()) arguments.Set(name, value);
    }
    // No base is left that could take the arguments, so a misspelt parameter ends up here.
    if (from.isNone() && !arguments.empty())
        m_job.Fail(arguments[0], "there is no parameter '{}' to set", arguments.members()[0].first);

    Json result = m_job.sourceMap().Like(Json::Object(), patch);
    const Json bases = from.isNone() || from.isArray() ? from : Json::Array({from});
    for (const Json& base : bases.items()) {
        const std::string path = fmt::format("{}/{}.yaml", kind, base.AsString());
        if (!m_job.Exists(path)) m_job.Fail(base, "there is no {}", path);
        if (std::ranges::count(m_open, path)) m_job.Fail(base, "'from:' goes round in a circle through {}", path);
        // The first base takes all the arguments and the exchange leaves none for the rest. Later
        // bases are laid over earlier ones.
        const Json flat = Flatten(path, std::exchange(arguments, Json::Object()), shape);
        PatchTop(result, flat, shape);
    }
    PatchTop(result, patch, shape);
    return result;
}

void Inheritance::PatchTop(Json& target, const Json& patch, Shape shape) {
    for (const auto& [key, value] : patch.members()) {
        // These keys steer the flattening and must not reach the result. In a record only `from`
        // does so, and the others are plain fields.
        if (key == "from" || (shape == Shape::Node && IsTreeDirective(key))) continue;
        if (shape == Shape::Node && key == "children" && value.isObject()) {
            for (const auto& [path, child] : value.members()) PatchChild(target, path, child, false);
        } else {
            PatchMember(target, key, value);
        }
    }
}

void Inheritance::PatchMember(Json& target, const std::string& key, const Json& value) {
    if (value.isNull()) {
        if (!target.Remove(key)) m_job.Fail(value, "there is no '{}' to remove; an empty map is written {{}}", key);
    } else if (value.isObject()) {
        // Without this, fields of the old class would stay: {class: A, r: 1} under {class: B, h:
        // 2} must give {class: B, h: 2}. A patch that names no class merges.
        if (value.Has("class") && target[key].Has("class") && value["class"] != target[key]["class"])
            target.Set(key, Json::Null());
        Json map = MapAt(target, key, value);
        // Runs for a new map too, so a `null` inside it fails, as there is nothing to remove.
        for (const auto& [innerKey, inner] : value.members()) PatchMember(map, innerKey, inner);
    } else {
        target.Set(key, value);
    }
}

// Takes one step per call: "body/arm/hand" goes into "body" with "arm/hand" left. Only the last
// name may be new, except below a node with a `model`, where missing steps are made as empty maps.
void Inheritance::PatchChild(Json& parent, const std::string& path, const Json& patch, bool inModel) {
    const size_t slash = path.find('/');
    const std::string name = path.substr(0, slash);
    Json children = MapAt(parent, "children", patch);

    if (slash != std::string::npos) {
        // A model's nodes are not known until it is loaded.
        inModel = inModel || parent.Has("model");
        if (!children.Has(name) && !inModel) m_job.Fail(patch, "there is no child '{}' on the way to '{}'", name, path);
        Json child = MapAt(children, name, patch);
        return PatchChild(child, path.substr(slash + 1), patch, inModel);
    }
    if (patch.isNull()) return PatchMember(children, name, patch);
    if (!patch.isObject()) m_job.Fail(patch, "the child '{}' must be a map", name);

    // A `with:` that lacks its `from:` goes this way too, so that `Resolve` reports its arguments.
    if (patch.Has("from") || patch.Has("with")) {
        children.Set(name, Resolve(patch, "templates", {}, Shape::Node));
    } else {
        Json child = MapAt(children, name, patch);
        PatchTop(child, patch, Shape::Node);
    }
    if (patch.Has("before")) MoveBefore(parent, name, patch["before"]);
}

// The order of the keys is the order of the children, so the map is built anew: moving c before a
// turns a, b, c into c, a, b.
void Inheritance::MoveBefore(Json& parent, const std::string& name, const Json& sibling) {
    const Json children = parent["children"];
    if (!children.Has(sibling.AsString())) m_job.Fail(sibling, "there is no sibling '{}'", sibling.AsString());
    Json reordered = m_job.sourceMap().Like(Json::Object(), children);
    for (const auto& [key, child] : children.members()) {
        if (key == sibling.AsString()) reordered.Set(name, children[name]);
        if (key != name) reordered.Set(key, child);
    }
    parent.Set("children", reordered);
}

// Gives the map at a key, first putting an empty one in place of a missing or other value.
Json Inheritance::MapAt(Json& target, const std::string& key, const Json& origin) {
    if (!target[key].isObject()) target.Set(key, m_job.sourceMap().Like(Json::Object(), origin));
    return target[key];
}

}  // namespace bake
