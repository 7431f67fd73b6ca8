// The headless back end: no window, no host input; waiting jumps the
// virtual clock to the next thing due.
#include <chrono>
#include <thread>

#include "core/core.h"
#include "user/state.h"

namespace tkf::user {

namespace {
class Headless : public Backend {
public:
    bool poll() override { return false; }
    void wait_until(uint32_t deadline) override {
        uint32_t now = core::peek_ms();
        if (core::virtual_clock()) {
            if (deadline == UINT32_MAX || (int32_t)(deadline - now) <= 0) core::now_ms();
            else core::advance_to(deadline);
            return;
        }
        // A real clock without a display (SDL failed to start).
        uint32_t ms = deadline == UINT32_MAX ? 10 : std::min<uint32_t>(10, deadline - now);
        if ((int32_t)(deadline - now) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};
}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<Headless>(); }

}  // namespace tkf::user
