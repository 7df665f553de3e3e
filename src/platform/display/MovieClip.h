#pragma once
#include <memory>
#include <vector>

#include "platform/display/Image.h"

namespace client::platform {

// An image that shows its frames one after another at fps frames a second.
// It moves on with the frames of the runtime while it is on the stage and
// playing; it takes the size of its first frame. At the end of every pass it
// dispatches "complete"; a looping clip then starts again, a clip that does
// not loop stops on its last frame.
class MovieClip : public Image {
public:
    MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps);
    static std::shared_ptr<MovieClip> create(std::vector<std::shared_ptr<Texture>> frames, float fps) {
        return std::make_shared<MovieClip>(std::move(frames), fps);
    }

    // A clip that does not loop and has finished starts again from its first frame.
    void play();
    // Holds the current frame.
    void pause();
    // Back to the first frame, not playing.
    void stop();
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }
    float fps() const { return fps_; }
    void setFps(float fps); // fps <= 0 is refused (kept as it was)

    int numFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int frame); // clamped
    // Replaces the frames; the clip goes back to the first one.
    void setFrames(std::vector<std::shared_ptr<Texture>> frames);
    // A clip that does not loop and has shown its last frame for its time.
    bool isComplete() const { return !loop_ && frames_.size() > 0 && elapsedMs_ >= totalMs(); }

    void advanceTime(int64_t passedMs) override;
    bool animating() const override { return playing_ || Image::animating(); }

private:
    double frameMs() const { return 1000.0 / fps_; }
    double totalMs() const { return frameMs() * static_cast<double>(frames_.size()); }
    void showFrame(int frame);

    std::vector<std::shared_ptr<Texture>> frames_;
    float fps_;
    bool playing_ = true, loop_ = true;
    int current_ = 0;
    double elapsedMs_ = 0; // into the current pass
};

} // namespace client::platform
