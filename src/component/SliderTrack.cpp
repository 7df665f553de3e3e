/*
 * Turns slider lengths and finger positions into a knob place and a ratio, falling back to 0 where
 * no track is left.
 */
#include "component/SliderTrack.h"

#include <algorithm>
#include <cmath>

namespace client {

float SliderTrack::trackLength(float sliderLength, float knobLength) {
    const float t = sliderLength - knobLength;
    return std::isfinite(t) && t > 0 ? t : 0;
}

float SliderTrack::clampToTrack(float pos, float track) {
    if (!std::isfinite(pos)) return 0;
    return std::clamp(pos, 0.0f, std::max(track, 0.0f));
}

float SliderTrack::pressPosition(float finger, float knobLength, float track) {
    return clampToTrack(finger - knobLength / 2, track);
}

float SliderTrack::ratio(float pos, float track) {
    // Written as a negation so that a NaN track also gives 0.
    if (!(track > 0)) return 0;
    return std::clamp(pos / track, 0.0f, 1.0f);
}

} // namespace client
