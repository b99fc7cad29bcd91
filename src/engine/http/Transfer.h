// The part of this folder that talks to libcurl.
#pragma once

#include "engine/http/Http.h"

namespace engine {

/// What another thread may read of a transfer, or tell it.
struct TransferState {
    std::atomic<int64_t> received = 0;
    std::atomic<int64_t> expected = -1;
    std::atomic<bool> cancelled = false;
};

/// Blocks until the exchange has ended.
HttpResponse RunTransfer(const HttpRequest& request, TransferState& state);

}  // namespace engine
