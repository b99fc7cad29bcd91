#pragma once

#include "engine/base/Json.h"

/// The signatures on the replies of the payment server and of the order server.
namespace game::RESP_verify {

/// Checks a payment server's reply if its address names a command that moves money; any other passes.
bool PaymentRespVerify(std::string_view address, std::string_view text);
/// `path` begins with the command. A reply that reports a failure needs no signature.
bool resp_verify(std::string_view path, std::string_view text);
/// What the payment server signs the "data" of a reply with.
std::string getSignature(const Json& data, bool skipZeroAmount);

/// The "data" of an order server's reply. None unless the reply reports success and that very text is signed.
Json VerifiedOrderData(std::string_view text);

}  // namespace game::RESP_verify
