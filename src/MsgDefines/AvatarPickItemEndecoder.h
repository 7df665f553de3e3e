#pragma once
#include "network/Struct.h"

namespace client {

// Pick up a ground item; the answer carries the result code.
class AvatarPickItemEndecoder : public Struct {
public:
    static constexpr int value = 672;
    // btErrorCode: 0 in a request; in the answer the result.
    static constexpr int PICK_SUCCESS = 0;  // picked
    static constexpr int PICK_NOOWNER = 1;  // another's item
    static constexpr int PICK_NOITEM = 2;   // no such item
    static constexpr int PICK_NOBAG = 3;    // no bag room
    static constexpr int PICK_NOXY = 4;     // wrong place
    static constexpr int PICK_MAGICPET = 5;

    explicit AvatarPickItemEndecoder(ReadData data = std::nullopt);
};

} // namespace client
