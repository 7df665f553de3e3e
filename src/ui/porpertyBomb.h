#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace client {

// The popping number of the attack gain: it grows from 0.6 to 1.5 over nine
// frames, settles to 1.1 over four more, and removes itself once its
// duration has passed since start.
class porpertyBomb : public platform::Sprite {
public:
    explicit porpertyBomb(float seconds);
    ~porpertyBomb() override;
    static std::shared_ptr<porpertyBomb> create(float seconds) { return std::make_shared<porpertyBomb>(seconds); }

    // Starts the animation (listening begins at once, nothing moves before start).
    void start();
    void setPosition(float x, float y) { DisplayObject::setPosition(x, y); }
    int step() const { return m_step; }
    bool alive() const { return m_listening; }

private:
    void onFrame();

    int64_t m_durationMs;
    int64_t m_startedAt = 0;
    int m_step = 0;
    bool m_started = false;
    bool m_listening = false;
};

} // namespace client
