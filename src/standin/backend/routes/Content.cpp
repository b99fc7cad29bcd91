// The file server. It answers GET and HEAD, with ranges and Last-Modified:
//
//     content/.../CRC/ID    a remote bundle, as the bake made it
//     content/PATH          a baked file, such as "App/icon.png"
//
// What the operator has put under "content" in the backend's own folder, as ID or PATH, comes before either.

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/http/HttpDate.h"
#include "standin/backend/Route.h"

namespace standin {
namespace {

constexpr int NOT_FOUND = 404;

Reply ServeFile(Call& call) {
    const std::vector<std::string>& segments = call.segments;
    if (segments.empty() || !std::ranges::all_of(segments, Files::IsPlainName)) return Reply::Status(NOT_FOUND);
    const bool isBundle =
        segments.size() >= 2 && Numbers::ParseLong(segments.end()[-2]) && !Strings::Contains(segments.back(), ".");
    const std::string name = isBundle ? segments.back() : Strings::Join(segments, "/");

    std::vector<Files::Path> folders{call.store.folder() / "content"};
    for (const Files::Path& data : call.dataFolders)
        folders.push_back(isBundle ? data / "../remote-data/AssetBundles" : data);
    for (const Files::Path& folder : folders) {
        const std::optional<DateTime> modified = Files::ModifiedTime(folder / name);
        std::optional<std::string> bytes = Files::Read(folder / name);
        if (!modified || !bytes) continue;
        Reply reply = Reply::Text(std::move(*bytes), name.ends_with(".png") ? "image/png" : "application/octet-stream");
        reply.headers = {{"Last-Modified", HttpDate::Format(*modified)}};
        return reply;
    }
    return Reply::Status(NOT_FOUND);
}

}  // namespace

BACKEND_ROUTE(Service::Plain, "content", ServeFile)

}  // namespace standin
