/*
 * Inflates a zlib stream chunk by chunk into a growing buffer and gives up as soon as the output
 * would pass the caller's limit.
 */
#include "platform/Inflate.h"

#include <algorithm>
#include <climits>

#include <zlib.h>

namespace client::platform {

Inflated inflateBounded(const uint8_t* data, size_t size, size_t maxOut) {
    Inflated result;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        result.error = "the inflater does not start";
        return result;
    }
    zs.next_in = const_cast<Bytef*>(data);
    size_t inLeft = size;
    Bytes out;
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (zs.avail_in == 0 && inLeft > 0) {
            // avail_in is narrower than size_t on 64-bit systems, so larger input is fed in pieces
            // of at most UINT_MAX bytes.
            zs.avail_in = static_cast<uInt>(std::min<size_t>(inLeft, UINT_MAX));
            inLeft -= zs.avail_in;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        const size_t got = sizeof chunk - zs.avail_out;
        // out never exceeds maxOut, so the subtraction cannot wrap. With maxOut 20000, a first
        // chunk of 16384 leaves 3616; exactly that many more still pass.
        if (got > maxOut - out.size()) {
            inflateEnd(&zs);
            result.status = Inflated::Status::TooLarge;
            result.error = "inflates to more than " + std::to_string(maxOut) + " bytes";
            return result;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && inLeft == 0) break; // the data ends early
    }
    inflateEnd(&zs);
    // Only Z_STREAM_END proves the data whole; truncated or empty input ends here, and its partial
    // output is dropped.
    if (rc != Z_STREAM_END) {
        result.error = zs.msg ? std::string("not zlib data: ") + zs.msg : std::string("not complete zlib data");
        return result;
    }
    result.status = Inflated::Status::Ok;
    result.bytes = std::move(out);
    return result;
}

} // namespace client::platform
