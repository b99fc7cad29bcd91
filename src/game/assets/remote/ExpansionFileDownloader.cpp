/*
 * Answers at once with success and an empty message, whatever the second argument says.
 */
#include "game/assets/remote/ExpansionFileDownloader.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ExpansionFileDownloader)

void ExpansionFileDownloader::GetExpansionFile(const Callback<Result, const std::string&>& callback, bool) const {
    callback(Result::Success, {});
}

}  // namespace game
