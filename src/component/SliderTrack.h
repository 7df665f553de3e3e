#pragma once

namespace client {

// The slider's arithmetic along its axis, apart from the display tree: the
// track is the slider's length less the knob's, the knob sits between 0 and
// the track length, and the ratio is the knob's place on the track.
class SliderTrack {
public:
    // The slider's length less the knob's; never below 0.
    static float trackLength(float sliderLength, float knobLength);
    static float clampToTrack(float pos, float track);
    // A press at `finger` units from the slider's start puts the knob's centre under it.
    static float pressPosition(float finger, float knobLength, float track);
    // Knob position over track length; 0 on a track of length 0, which has
    // no room to move (the caller logs it).
    static float ratio(float pos, float track);
};

} // namespace client
