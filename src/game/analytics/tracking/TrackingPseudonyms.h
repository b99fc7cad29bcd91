#pragma once

namespace game::TrackingPseudonyms {

/// "#" and the first sixteen hex digits of the text's SHA-256, as the collector files it: the same identifier always
/// gives the same pseudonym, and none gives the identifier back.
std::string Of(std::string_view identifier);
/// Whether it is already a pseudonym.
bool Is(std::string_view text);
/// Whether a member of that name holds an identifier of a player, an account, a device or a payment.
bool IsIdentifierKey(std::string_view key);

/// A copy of the document with every identifier in it replaced by its pseudonym, wherever it shows in a text (a round
/// id is made from the tracking id): the values of the identifier members, and the `known` identifiers. What only
/// says that there is none ("NotAvailable", "0") is left as it is.
Json Scrub(const Json& document, std::span<const std::string> known = {});

}  // namespace game::TrackingPseudonyms
