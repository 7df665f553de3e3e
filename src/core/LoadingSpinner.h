#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Timers.h"
#include "platform/display/Sprite.h"

namespace client::platform {
class Image;
class TextField;
class Texture;
} // namespace client::platform

namespace client {

// The busy indicator of start-up and reconnection: a 200 by 200 dark box with
// corners rounded by 10, a message and a picture that cycles through "loading1.png" to
// "loading4.png" every 100 ms. Pictures that are missing are skipped.
class LoadingSpinner : public platform::Sprite {
public:
    static constexpr int kSize = 200;
    static constexpr int kTickMs = 100;
    static constexpr int kCornerRadius = 10;

    // A size x size box of one colour (0xAARRGGBB) with corners rounded by radius.
    static std::shared_ptr<platform::Texture> roundedBox(int size, int radius, uint32_t argb);

    // Loads the pictures from the folder (the platform folder's "textures").
    LoadingSpinner(platform::Timers& timers, const std::filesystem::path& pictureFolder);
    ~LoadingSpinner() override;

    // Sets the text, centres it and starts the picture timer.
    void setMessage(const std::string& text);
    // Stops the timer and takes the spinner off the screen.
    void stop();
    bool running() const { return timer_ != 0; }
    const std::string& message() const;
    // The picture number shown (1 to 4), 0 before the first tick.
    int shownPicture() const { return shown_; }
    int loadedPictures() const;

private:
    void tick();

    platform::Timers& timers_;
    platform::Timers::Id timer_ = 0;
    std::shared_ptr<platform::Image> box_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::Image> picture_;
    std::array<std::shared_ptr<platform::Texture>, 4> pictures_;
    int ticks_ = 0;
    int shown_ = 0;
};

} // namespace client
