#pragma once
#include "network/StructBase.h"

namespace client {

class AvatarPickItemEndecoder;

// The ground-item messages of command group 2, which the world handler
// routes here: an item lies down (696) or goes away (669), both queued for
// the ground items (stMapItem), and the answer to a pick-up request (672).
//
// A message shorter than its fixed part is refused with a log line (the
// record model would read the missing bytes as zeros: a pick-up success of
// item 0 on cell 0, 0).
class MsgProc_CretGround {
public:
    static constexpr int PICK_SUCCESS = 0;
    static constexpr int PICK_NOOWNER = 1;
    static constexpr int PICK_NOITEM = 2;
    static constexpr int PICK_NOBAG = 3;
    static constexpr int PICK_NOXY = 4;
    static constexpr int PICK_MAGICPET = 5;
    // An item the server says belongs to another is skipped this long.
    static constexpr int NOOWNER_SKIP_MS = 20000;

    // Whether the number is one of the messages above (696, 669, 672).
    static bool handles(int number);
    // Decodes and applies one of them; returns 0.
    static int ProcessMsg(int number, const Bytes& buffer);
    static void onPickAnswer(const AvatarPickItemEndecoder& answer);
};

} // namespace client
