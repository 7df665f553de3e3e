#pragma once
#include <functional>
#include <memory>

namespace client {

class VzLabel;

// A label counting whole seconds down on the stage's frames as "hh:mm:ss";
// when the time is up it shows "00:00:00" and stops. The map side panels'
// time-left lines use it.
class LabelCountdown {
public:
    using LabelOf = std::function<std::shared_ptr<VzLabel>()>;

    // The frame listener is keyed by the owner and its slot.
    LabelCountdown(const void* owner, int slot, LabelOf label);
    ~LabelCountdown();
    LabelCountdown(const LabelCountdown&) = delete;
    LabelCountdown& operator=(const LabelCountdown&) = delete;

    // Counts from now; a running countdown goes on from the new time.
    void start(double seconds);
    void stop();
    bool running() const { return running_; }

private:
    void tick();

    const void* owner_;
    int slot_;
    LabelOf label_;
    double seconds_ = 0, begin_ = 0;
    bool running_ = false;
};

} // namespace client
