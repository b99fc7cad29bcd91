#pragma once

#include "engine/base/Json.h"

namespace game::ProfileShape {

/// Why a save document cannot be a player's profile, though it decoded and passed its checksum: a section of the
/// wrong kind, a number that is no number, or an amount or a count that no play can reach. None when it may load.
///
/// Values that are merely missing, or that name what the rules no longer have, are no reason: older saves and
/// changed rules make those, and the profile reads them as their defaults.
std::optional<std::string> Problem(const Json& document);

}  // namespace game::ProfileShape
