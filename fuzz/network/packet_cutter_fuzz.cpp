// The packet cutter on arbitrary server bytes. Input: one byte choosing the
// read size (0: everything at once, else 1..255 bytes per read), then the
// stream. Every delivered buffer must hold a message head; protocol errors
// must close and leave nothing pending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "network/Struct.h"
#include "network/TcpSock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const size_t step = data[0] == 0 ? size : data[0];
    client::ByteSpan stream(data + 1, size - 1);

    client::TcpSock sock;
    sock.setMaxPacketBytes(1 << 20);
    int closes = 0;
    sock.onClosed = [&] { ++closes; };
    sock.onSocketActive = [&] {
        const client::Bytes& b = sock.m_MsgList.back();
        if (b.size() < 8) std::abort();
        (void)client::Struct::ReadPackCmd(b);
    };
    for (size_t at = 0; at < stream.size(); at += step) {
        const int before = closes;
        sock.receive(stream.subspan(at, std::min(step, stream.size() - at)));
        if (closes != before && sock.pendingBytes() != 0) std::abort();
        while (!sock.m_MsgList.empty()) sock.putBuff(sock.m_MsgList.popFront());
    }
    return 0;
}
