#pragma once

#include "engine/base/Json.h"

namespace game {

/// The pay server's answer about an order. One without "data" says nothing.
struct PayReply {
    static constexpr int SUCCESS = -1;
    static constexpr int ORDER_VOID = 8;
    static constexpr int ORDER_UNPAID = 75;

    explicit PayReply(const Json& reply) : code(reply["errcode"].AsInt()), data(reply["data"]) {}

    bool succeeded() const { return code == SUCCESS && !data.isNone(); }
    bool Says(std::string_view status) const { return succeeded() && data["status"].AsString() == status; }
    bool FailsWith(int error) const { return code == error && !data.isNone(); }

    int code;
    Json data;
};

}  // namespace game
