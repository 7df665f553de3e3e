#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "component/VzComponent.h"

namespace client {

// A frame animation: the pictures named by its slot names, in slot order, one
// per delay, looping or once with a completion call. It pauses off the stage.
class VzAnimation : public VzComponent {
public:
    VzAnimation();
    ~VzAnimation() override;

    int delay() const { return _delay; }
    void setDelay(int ms) { _delay = ms; }
    void start();
    void stop();
    // A given handle replaces the stored one; none keeps it.
    void playOnce(bool v, std::function<void()> completeHandle = {});
    bool running() const { return _running; }
    void setUseNativeStageEnterFrame(bool v);
    const std::string& currentFrame() const { return m_sNowFrameName; }
    const std::shared_ptr<platform::Image>& frameImage() const { return m_image; }

    // A whole number n as star means the frames bgname_1 .. bgname_n.
    void setBgImage(const std::string& bgname, const std::string& star = "", bool boautosize = false) override;
    void addtexture() override;
    void clone(VzComponent& tmpl) override;
    std::shared_ptr<VzComponent> newInstance() const override { return std::make_shared<VzAnimation>(); }
    void dispose() override;

    // One frame step (the per-frame callback).
    void frameStep();

private:
    void registerSource();
    void unregisterSources();
    void refill();

    bool _running = false;
    bool _UseNativeStageEnterFrame = false;
    int _delay = 0;
    bool _once = false;
    std::function<void()> m_completeHandle;
    int64_t m_nlasttime = 0;
    std::string m_sNowFrameName;
    std::shared_ptr<platform::Image> m_image;
    std::deque<std::string> m_nowframe;
    ListenerId enterFrameListener_ = 0;
    bool sizeFromFrame_ = false;
};

} // namespace client
