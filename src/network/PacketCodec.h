#pragma once
#include <cstddef>
#include <cstdint>

#include "network/StructBase.h"

struct z_stream_s;

namespace client {

// The packet framing and zlib work of the connection. It keeps one deflate and
// one inflate stream for the whole run and resets them per packet, so a packet
// costs no stream set-up and no allocation once its buffers have grown.
//
// Compressed packet: i32 compressed length n, byte 0, byte 128, i32 body length,
// the body as one zlib stream, zero bytes up to a multiple of 8.
// Plain packet (received only): i32 body length m, type byte, byte 0, the body,
// zero bytes up to a multiple of 8.
class PacketCodec {
public:
    static constexpr int HEAD_SIZE = 6;
    static constexpr int COMPRESSED_HEAD_SIZE = 10;
    static constexpr uint8_t COMPRESSED_FLAG = 128;

    PacketCodec();
    ~PacketCodec();
    PacketCodec(const PacketCodec&) = delete;
    PacketCodec& operator=(const PacketCodec&) = delete;

    static size_t padTo8(size_t n) { return (n + 7) & ~size_t{7}; }

    // Replaces `out` with the compressed packet of `body` (cmd, subcmd and the
    // fields), declaring `bodySize` as its length. False when zlib fails.
    bool buildPacket(ByteSpan body, int32_t bodySize, Bytes& out);

    // Room past a body's end that lets zlib's fast decoding loop (which stops
    // while fewer than 258 bytes of output room are left) run to the body's
    // last bytes; without it every small body is decoded by the slow loop.
    static constexpr size_t INFLATE_SLACK = 258;

    enum class InflateResult { Ok, WrongLength, Corrupt };
    // Inflates one zlib stream into exactly `expected` bytes at `out`, which
    // has room for `room` bytes (room > expected; what lies past `expected`
    // is scratch and its bytes are undefined afterwards). A stream that ends
    // early or would give more bytes is WrongLength.
    InflateResult inflateExact(ByteSpan compressed, uint8_t* out, size_t expected, size_t room);

private:
    z_stream_s* deflate_;
    z_stream_s* inflate_;
    bool deflateReady_ = false;
    bool inflateReady_ = false;
};

} // namespace client
