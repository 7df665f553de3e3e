// Arbitrary bytes as the motion document "actormotion": its rows are read by
// key and turned into the timing of every motion state. A timing must stay
// small and sane whatever the row says: a bounded number of frames, no
// negative or overflowing interval or move duration.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "creatures/enumCreature.h"
#include "creatures/stMotionInfo.h"
#include "platform/Log.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(data, size)) return 0;
    stMotionInfo::setDocumentSource([doc] { return doc; });
    const stMotionInfo* rows[] = {stMotionInfo::humanRow(), stMotionInfo::monsterRow(1), stMotionInfo::npcRow(1), nullptr};
    for (const stMotionInfo* row : rows)
        for (int state = 0; state <= 20; ++state)
            for (int effect : {1000, 1004})
                for (bool directional : {false, true}) {
                    const MotionTiming t = motionTiming(row, state, effect, directional);
                    if (t.frames <= 0 || t.frames > MotionTiming::kMaxFrames) __builtin_trap();
                    if (t.intervals.size() > size_t(MotionTiming::kMaxFrames)) __builtin_trap();
                    for (int ms : t.intervals)
                        if (ms < 0 || ms > MotionTiming::kMaxIntervalMs) __builtin_trap();
                    if (t.moveDuration < 0 || t.moveDuration > MotionTiming::kMaxFrames * MotionTiming::kMaxIntervalMs)
                        __builtin_trap();
                    (void)t.total();
                }
    stMotionInfo::setDocumentSource(nullptr);
    return 0;
}
