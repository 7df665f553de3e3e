/*
 * Compresses outgoing bodies into framed packets and inflates received ones, reusing two zlib
 * streams that live as long as the codec. Each call resets its stream first, so nothing carries
 * over from the packet before. A stream that failed to start makes the calls that need it report
 * failure.
 */
#include "network/PacketCodec.h"

#include <cstring>

#include <zlib.h>

#include "platform/Log.h"

namespace client {

namespace {
void putI32(uint8_t* p, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}
} // namespace

PacketCodec::PacketCodec() : deflate_(new z_stream{}), inflate_(new z_stream{})
{
    deflateReady_ = deflateInit(deflate_, Z_DEFAULT_COMPRESSION) == Z_OK;
    inflateReady_ = inflateInit(inflate_) == Z_OK;
    if (!deflateReady_ || !inflateReady_) platform::logError("packet", "zlib streams could not be set up");
}

PacketCodec::~PacketCodec()
{
    if (deflateReady_) deflateEnd(deflate_);
    if (inflateReady_) inflateEnd(inflate_);
    delete deflate_;
    delete inflate_;
}

bool PacketCodec::buildPacket(ByteSpan body, int32_t bodySize, Bytes& out)
{
    if (!deflateReady_) return false;
    const uLong bound = deflateBound(deflate_, static_cast<uLong>(body.size()));
    // Sized for the worst case first, so deflate can finish in one call; the real length is cut
    // back below.
    out.resize(padTo8(COMPRESSED_HEAD_SIZE + bound));
    if (deflateReset(deflate_) != Z_OK) return false;
    deflate_->next_in = const_cast<Bytef*>(body.data());
    deflate_->avail_in = static_cast<uInt>(body.size());
    deflate_->next_out = out.data() + COMPRESSED_HEAD_SIZE;
    deflate_->avail_out = static_cast<uInt>(bound);
    if (deflate(deflate_, Z_FINISH) != Z_STREAM_END) {
        platform::logError("packet", "deflate failed");
        out.clear();
        return false;
    }
    const size_t n = deflate_->total_out;
    putI32(out.data(), static_cast<int32_t>(n));
    out[4] = 0;
    out[5] = COMPRESSED_FLAG;
    putI32(out.data() + 6, bodySize);
    // With n = 21 the packet is 10 + 21 = 31 bytes, padded to 32. The padding is zeroed because
    // the buffer may still hold bytes of an earlier packet.
    const size_t total = padTo8(COMPRESSED_HEAD_SIZE + n);
    std::memset(out.data() + COMPRESSED_HEAD_SIZE + n, 0, total - COMPRESSED_HEAD_SIZE - n);
    out.resize(total);
    return true;
}

PacketCodec::InflateResult PacketCodec::inflateExact(ByteSpan compressed, uint8_t* out, size_t expected,
                                                     size_t room)
{
    if (room <= expected || !inflateReady_ || inflateReset(inflate_) != Z_OK) return InflateResult::Corrupt;
    inflate_->next_in = const_cast<Bytef*>(compressed.data());
    inflate_->avail_in = static_cast<uInt>(compressed.size());
    // The room past `expected` tells a body that is too long from one that
    // fits exactly, and keeps the fast loop going to the body's end.
    inflate_->next_out = out;
    inflate_->avail_out = static_cast<uInt>(room);
    const int rc = inflate(inflate_, Z_FINISH);
    // A stream that ended properly can still be too short or too long: with 100 bytes expected, 90
    // or 120 written is WrongLength.
    if (rc == Z_STREAM_END) return inflate_->total_out == expected ? InflateResult::Ok : InflateResult::WrongLength;
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
        return InflateResult::Corrupt;
    // Out of room with more to come, or out of input before the end.
    return inflate_->total_out > expected ? InflateResult::WrongLength : InflateResult::Corrupt;
}

} // namespace client
