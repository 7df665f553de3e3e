#pragma once
#include <cstdint>
#include <functional>

#include "network/StructBase.h"

namespace client {

// The base of every message: a record whose first 8 bytes are the message
// head, then the body fields from offset 8.
//
//   offset 0 `_size`  i32  size() - 6: the length of cmd, subcmd and the fields
//   offset 4 `_type`  i8   0
//   offset 5 `_flag`  i8   0 (on the wire: the compressed flag)
//   offset 6 `cmd`    i8   command group, the high byte of the message number
//   offset 7 `subcmd` i8   sub-command, the low byte
//
// Head fields are not in the order list. Each message class keeps its number
// in `static constexpr int value`; one that the client sends calls cmd(value)
// in its constructor:
//
//     class AvaterMoveEncoder : public Struct {
//     public:
//         static constexpr int value = 542;
//         explicit AvaterMoveEncoder(ReadData data = std::nullopt)
//         {
//             AddProperty("wX", TYPE_WORD);
//             read(data);
//             cmd(value);
//         }
//     };
//
// Note that reading a received buffer copies its head over the record's head
// (a received head's length bytes mean nothing); a record that is read and
// later sent again resets `_size` with ResetSize() first.
class Struct : public StructBase {
public:
    static constexpr int _MAX_NAME_LEN = 48;

    Struct();

    // The message number, cmd * 256 + subcmd, both bytes unsigned.
    int cmd() const;
    // Stores the high byte of the number in `cmd` and the low byte in `subcmd`.
    void cmd(int number);
    // Puts `_size` back to size() - 6.
    void ResetSize();

    // Builds this message's packet (compressed, padded to 8) and writes it to
    // the connection. Returns false when it was dropped because the connection
    // is not open. The message is not cleared.
    bool send();
    // Sees every message given to send(), sent or dropped (tests watch the
    // requests a feature makes without a server).
    static inline std::function<void(const Struct&)> sendObserver;
    // The packet send() would write, in this message's reusable packet buffer.
    const Bytes& buildPacket();

    // Head readers of a packet or received buffer (starting at the caller's
    // position); 0 / false when the bytes are too few.
    static int32_t ReadPackSize(ByteSpan buffer);
    static bool ReadPackCompress(ByteSpan buffer);
    static int ReadPackCmd(ByteSpan buffer);

    void Clear() override;

private:
    Bytes m_packet;
};

} // namespace client
