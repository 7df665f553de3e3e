/*
 * Plays a list of textures by time. advanceTime adds the passed milliseconds to elapsedMs_,
 * derives the frame index from it and swaps the texture through showFrame. elapsedMs_ and current_
 * must agree, so the methods that jump to a frame set both. Code that changes playing_ calls
 * animationChanged afterwards.
 */
#include "platform/display/MovieClip.h"

#include <cmath>

#include "platform/Log.h"

namespace client::platform {

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)), fps_(fps > 0 ? fps : 12) {
    if (!(fps > 0)) logWarn("display", "MovieClip: frame rate must be above 0; 12 is used");
    animationChanged();
}

void MovieClip::play() {
    if (isComplete()) {
        elapsedMs_ = 0;
        showFrame(0);
    }
    playing_ = true;
    animationChanged();
}

void MovieClip::pause() {
    playing_ = false;
    animationChanged();
}

void MovieClip::stop() {
    playing_ = false;
    elapsedMs_ = 0;
    showFrame(0);
    animationChanged();
}

void MovieClip::setFps(float fps) {
    if (!(fps > 0) || !std::isfinite(fps)) {
        logWarn("display", "MovieClip: frame rate must be above 0");
        return;
    }
    // Stay on the same frame at the same progress into it.
    double into = elapsedMs_ - current_ * frameMs();
    // At 10 fps, 250 ms is halfway into frame 2; at 20 fps the same place is 125 ms.
    double share = frameMs() > 0 ? into / frameMs() : 0;
    fps_ = fps;
    elapsedMs_ = (current_ + share) * frameMs();
}

void MovieClip::setCurrentFrame(int frame) {
    if (frames_.empty()) return;
    if (frame < 0) frame = 0;
    if (frame >= numFrames()) frame = numFrames() - 1;
    elapsedMs_ = frame * frameMs();
    showFrame(frame);
}

void MovieClip::setFrames(std::vector<std::shared_ptr<Texture>> frames) {
    frames_ = std::move(frames);
    elapsedMs_ = 0;
    current_ = 0;
    setTexture(frames_.empty() ? nullptr : frames_.front());
}

void MovieClip::showFrame(int frame) {
    current_ = frame;
    if (frame >= 0 && frame < numFrames()) setTexture(frames_[frame]);
}

void MovieClip::advanceTime(int64_t passedMs) {
    Image::advanceTime(passedMs);
    if (!playing_ || frames_.empty() || passedMs <= 0) return;
    // A "complete" listener may drop the last outside reference to the clip; this one keeps it
    // alive until the method returns.
    auto self = sharedFromThis();
    double total = totalMs();
    if (!loop_ && elapsedMs_ >= total) return; // finished; waits for stop() or a new frame
    elapsedMs_ += static_cast<double>(passedMs);
    bool completed = false;
    if (elapsedMs_ >= total) {
        completed = true;
        if (loop_) {
            // The overshoot carries into the next pass: with 400 ms in all, 440 becomes 40. A step
            // spanning several passes still dispatches "complete" once.
            elapsedMs_ = std::fmod(elapsedMs_, total);
        } else {
            elapsedMs_ = total;
        }
    }
    int frame = loop_ || elapsedMs_ < total ? static_cast<int>(elapsedMs_ / frameMs()) : numFrames() - 1;
    if (frame >= numFrames()) frame = numFrames() - 1;
    if (frame != current_) showFrame(frame);
    if (completed) {
        if (!loop_) {
            // Cleared before the dispatch, so a listener that calls play() restarts the clip and
            // it stays playing.
            playing_ = false;
            animationChanged();
        }
        dispatchEventWith(EventType::Complete);
    }
}

} // namespace client::platform
