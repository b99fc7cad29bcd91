/*
 * Keeps the table in which servers look up the handler for a request, and helps those handlers
 * read data files and build replies. Routes register themselves through static initialisers,
 * before main runs.
 */
#include "standin/backend/Route.h"

#include <random>

#include "engine/base/Strings.h"

namespace standin {
namespace {

using RouteTable = std::map<std::pair<Service, std::string>, Handler>;

// Made on first use, since initialisers in different source files run in no fixed order.
RouteTable& Routes(bool idle) {
    [[clang::no_destroy]] static RouteTable tables[2];
    return tables[idle];
}

}  // namespace

std::optional<std::string> Call::ReadData(std::string_view file) const {
    if (!std::ranges::all_of(Strings::Split(file, '/'), Files::IsPlainName)) return std::nullopt;
    // The first folder that has the file wins.
    for (const Files::Path& folder : dataFolders) {
        if (std::optional<std::string> bytes = Files::Read(folder / file)) return bytes;
    }
    return std::nullopt;
}

Reply Reply::Text(std::string text, std::string contentType) {
    Reply reply;
    reply.body = std::move(text);
    reply.contentType = std::move(contentType);
    return reply;
}

bool AddRoute(Service service, std::string_view name, Handler handler, bool idle) {
    // Only a duplicate in the same table throws; an idle route and its replacement may register in
    // either order.
    if (!Routes(idle).emplace(std::pair(service, name), std::move(handler)).second)
        throw std::logic_error(fmt::format("The route {} is there twice", name));
    return true;
}

const Handler* FindRoute(Service service, std::string_view name) {
    // Idle routes come second, so they answer only where no other does.
    for (const bool idle : {false, true}) {
        const auto found = Routes(idle).find({service, std::string(name)});
        if (found != Routes(idle).end()) return &found->second;
    }
    return nullptr;
}

std::string NewSecret() {
    std::random_device chance;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", chance(), chance(), chance(), chance());
}

}  // namespace standin
