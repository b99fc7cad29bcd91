/*
 * Turns a handler written in data into a target, a method name and perhaps an argument, and makes
 * the call when asked. Loading resolves the target and checks the argument, so mistakes are
 * reported against the data; calling looks the method up by name again.
 */
#include "engine/reflect/BoundEvent.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(BoundCall, target, method, argument, objectArgument)

const Type& detail::BoundCallsType() {
    return TypeOf<std::vector<BoundCall>>();
}

bool BoundCall::LoadShortForm(const Json& data, LoadContext& context) {
    for (const auto& [key, value] : data.members()) {
        if (key != "call" && key != "argument") context.Error(value, fmt::format("a handler has no '{}'", key));
    }
    const std::string call = data.isObject() ? data["call"].text() : data.text();
    const size_t dot = call.rfind('.');
    const std::string path = dot == std::string::npos ? "" : call.substr(0, dot);
    // `a.b.Open` gives the path `a.b` and the method `Open`. With no dot, `npos + 1` wraps round
    // to 0 and the whole text is the method.
    method = call.substr(dot + 1);
    argument = data["argument"];

    const auto hasMethod = [this](Object& object) { return object.objectClass().FindMethod(method) != nullptr; };
    target = context.origin ? context.origin->Resolve(path, hasMethod) : nullptr;
    if (!target) {
        context.Error(data, fmt::format("nothing {} has a described method '{}'",
                                        path.empty() ? "here or above" : "at '" + path + "'", method));
        return true;
    }
    if (argument.isNone()) return true;

    const Type* parameter = target->objectClass().FindMethod(method)->parameter;
    if (!parameter) {
        context.Error(argument, fmt::format("{} takes no argument", method));
    } else if (parameter->kind == Type::Kind::Reference) {
        objectArgument = context.FindObject(argument, parameter->accepts, *parameter->id);
    } else if (parameter->check) {
        parameter->check(argument, context);
    }
    return true;
}

void BoundCall::Call(Value passed) const {
    Object* object = target;
    if (!object) return;
    // An object found at load goes before the data that named it. With neither stored, the event's
    // own value is passed on.
    if (objectArgument.id().slot != 0) {
        passed = ValueOf(objectArgument);
    } else if (!argument.isNone()) {
        passed = ValueOf(argument);
    }
    Guard(object, [&] { CallMethod(*object, method, passed); });
}

}  // namespace engine
