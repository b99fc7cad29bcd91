#pragma once

#include <unistd.h>

namespace engine {

/// While it lives the process runs with its input closed, as one started without it may, so that the next descriptor
/// opened is the first. The input comes back however the test ends.
class ClosedInput {
public:
    ClosedInput() { ::close(0); }
    ~ClosedInput() {
        ::dup2(m_kept, 0);
        ::close(m_kept);
    }
    ClosedInput(const ClosedInput&) = delete;
    ClosedInput& operator=(const ClosedInput&) = delete;

private:
    int m_kept = ::dup(0);
};

}  // namespace engine
