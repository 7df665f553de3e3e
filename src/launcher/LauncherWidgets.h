#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Timers.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace client::platform {
class Event;
class Image;
class TextField;
class Texture;
} // namespace client::platform

namespace client::launcher {

// The launcher's four widgets, built on the display tree directly: it draws
// before the UI kit and its atlases exist. Texts use "Times New Roman".
// Timers run on the runtime's timers.

// A button of up to four pictures: normal (required; sets the size),
// highlighted, pressed and disabled. Over it: highlighted; pressed: pressed;
// released or left: normal. A tap calls the one action.
class simplebutton : public platform::Sprite {
public:
    using Action = std::function<void(platform::Event&)>;
    static std::shared_ptr<simplebutton> create(std::shared_ptr<platform::Texture> normal,
                                                std::shared_ptr<platform::Texture> over = nullptr,
                                                std::shared_ptr<platform::Texture> down = nullptr,
                                                std::shared_ptr<platform::Texture> disabled = nullptr);
    void Caption(const std::string& text);
    const std::string& caption() const;
    // The one action; a later call replaces it.
    void AddActionFunction(Action action) { action_ = std::move(action); }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Which picture shows: 0 normal, 1 highlighted, 2 pressed, 3 disabled.
    int shownState() const { return shown_; }

    void build(std::shared_ptr<platform::Texture> normal, std::shared_ptr<platform::Texture> over,
               std::shared_ptr<platform::Texture> down, std::shared_ptr<platform::Texture> disabled);

private:
    void show(int state);
    void onTouch(platform::Event& e);

    std::array<std::shared_ptr<platform::Texture>, 4> pictures_;
    std::shared_ptr<platform::Image> face_;
    std::shared_ptr<platform::TextField> caption_;
    Action action_;
    bool enabled_ = true;
    int shown_ = 0;
};

// The two-button alert: the background "alertbg", confirm "确  定" at
// (50, 205), cancel "取  消" at (270, 205), and the message area at (34, 115).
class simplealertbox : public platform::Sprite {
public:
    using Callback = std::function<void()>;
    static std::shared_ptr<simplealertbox> create(platform::Timers& timers);
    ~simplealertbox() override;

    // The message (markup) and the two callbacks; visibility is not changed.
    void alert(const std::string& text, Callback confirm = {}, Callback cancel = {});
    void fadein(int ms = 300);
    void fadeout(int ms = 300);

    // The background's size, whatever the alert's scale.
    float width() const override;
    float height() const override;

    simplebutton& confirmButton() { return *confirm_; }
    simplebutton& cancelButton() { return *cancel_; }
    const std::string& message() const;
    bool fadingIn() const { return inTimer_ != 0; }
    bool fadingOut() const { return outTimer_ != 0; }

    explicit simplealertbox(platform::Timers& timers) : timers_(timers) {}

private:
    void build();
    void tapped(platform::Event& e, const Callback& cb);
    void stopIn();
    void stopOut();

    platform::Timers& timers_;
    std::shared_ptr<platform::Image> bg_;
    std::shared_ptr<simplebutton> confirm_, cancel_;
    std::shared_ptr<platform::TextField> text_;
    Callback onConfirm_, onCancel_;
    platform::Timers::Id inTimer_ = 0, outTimer_ = 0;
    int64_t fadeStart_ = 0;
    int fadeMs_ = 300;
};

// The download bar: background, the bar revealed from its left edge by
// value / maximum, a glow that runs along its end and a caption.
class ProgressBar : public platform::Sprite {
public:
    static constexpr int kGlowMs = 40;
    static std::shared_ptr<ProgressBar> create(platform::Timers& timers, float width, float height);
    ~ProgressBar() override;

    void setValue(double value);
    void setMaxValue(double value);
    int32_t getValue() const { return value_; }
    int32_t getMaxValue() const { return max_; }
    void setText(const std::string& text);
    const std::string& text() const;
    void dispose() override;

    float width() const override { return w_; }
    float height() const override { return h_; }

    // What the bar shows (tests): the revealed width of the bar picture, the
    // glow's position and frame, and whether it animates.
    float revealedWidth() const;
    const platform::Image& glow() const { return *glow_; }
    const platform::TextField& caption() const { return *caption_; }
    // The bar picture's band in the widget's coordinates: top and height.
    std::pair<float, float> barBand() const;
    int glowFrame() const { return glowFrame_; }
    bool glowRunning() const { return glowTimer_ != 0; }

    ProgressBar(platform::Timers& timers, float width, float height) : timers_(timers), w_(width), h_(height) {}

private:
    void build();
    void refresh();
    void nextGlow();
    void placeGlow();

    platform::Timers& timers_;
    float w_, h_;
    int32_t value_ = 0, max_ = 100;
    std::shared_ptr<platform::Image> bg_, bar_, glow_;
    std::shared_ptr<platform::Sprite> holder_;
    std::shared_ptr<platform::TextField> caption_;
    std::vector<std::shared_ptr<platform::Texture>> glowFrames_;
    int glowFrame_ = 0;
    platform::Timers::Id glowTimer_ = 0;
    float barStart_ = 0;
};

// The busy indicator: a 200 x 200 black box (opacity 0.7, corners rounded by
// 10) with a message and the pictures "loading1.png" .. "loading4.png" of the
// platform's textures folder, turned every 100 ms (2, 3, 4, 1, ...).
class nativeAnimation : public platform::Sprite {
public:
    static constexpr int kSize = 200;
    static constexpr int kTickMs = 100;
    static std::shared_ptr<nativeAnimation> create(platform::Timers& timers, const std::filesystem::path& pictureFolder);
    ~nativeAnimation() override;

    void message(const std::string& text);
    const std::string& messageText() const;
    void stop();
    bool running() const { return timer_ != 0; }
    // The picture number shown, 0 before the first.
    int shownPicture() const { return shown_; }

    explicit nativeAnimation(platform::Timers& timers) : timers_(timers) {}

private:
    void build(const std::filesystem::path& pictureFolder);
    void tick();

    platform::Timers& timers_;
    platform::Timers::Id timer_ = 0;
    std::shared_ptr<platform::Image> box_, picture_;
    std::shared_ptr<platform::TextField> text_;
    std::array<std::shared_ptr<platform::Texture>, 4> pictures_;
    int ticks_ = 0, shown_ = 0;
};

} // namespace client::launcher
