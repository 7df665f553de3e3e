/*
 * Gives messages their common head and takes them to the connection. The constructor lays the head
 * down before a derived class adds its fields, which fixes the offsets that the number and head
 * readers use directly. Sending compresses what follows the first 6 bytes into a packet buffer
 * owned by the message.
 */
#include "network/Struct.h"

#include "network/TcpSock.h"

namespace client {

Struct::Struct()
{
    // `_size` has to exist first, because each later field outside the head refreshes it.
    AddProperty("_size", TYPE_INT);
    AddProperty("_type", TYPE_BYTE);
    AddProperty("_flag", TYPE_BYTE);
    SetValue("_type", 0);
    SetValue("_flag", 0);
    AddProperty("cmd", TYPE_BYTE);
    AddProperty("subcmd", TYPE_BYTE);
}

int Struct::cmd() const
{
    if (m_bytes.size() < 8) return 0;
    return m_bytes[6] << 8 | m_bytes[7];
}

void Struct::cmd(int number)
{
    // Number 542 is 2 * 256 + 30, so `cmd` gets 2 and `subcmd` gets 30.
    SetValue("cmd", (number >> 8) & 0xFF);
    SetValue("subcmd", number & 0xFF);
}

void Struct::ResetSize() { SetValue("_size", size() - _PACKAGE_HEAD_SIZE); }

const Bytes& Struct::buildPacket()
{
    m_packet.clear();
    if (m_bytes.size() < static_cast<size_t>(_PACKAGE_HEAD_SIZE)) return m_packet;
    const ByteSpan body(m_bytes.data() + _PACKAGE_HEAD_SIZE, m_bytes.size() - _PACKAGE_HEAD_SIZE);
    TcpSock::getMe().codec().buildPacket(body, static_cast<int32_t>(GetInt("_size")), m_packet);
    return m_packet;
}

bool Struct::send()
{
    // Called before the connection is checked, so dropped messages are seen too.
    if (sendObserver) sendObserver(*this);
    TcpSock& sock = TcpSock::getMe();
    // Nothing to build when the packet would be dropped anyway.
    bool sent = false;
    if (sock.connected()) sent = sock.Send(buildPacket());
    m_packet.clear();
    return sent;
}

int32_t Struct::ReadPackSize(ByteSpan buffer)
{
    if (buffer.size() < 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(buffer[0]) | static_cast<uint32_t>(buffer[1]) << 8 |
                                static_cast<uint32_t>(buffer[2]) << 16 | static_cast<uint32_t>(buffer[3]) << 24);
}

bool Struct::ReadPackCompress(ByteSpan buffer) { return buffer.size() >= 6 && buffer[5] != 0; }

int Struct::ReadPackCmd(ByteSpan buffer)
{
    if (buffer.size() < 8) return 0;
    return buffer[6] << 8 | buffer[7];
}

void Struct::Clear()
{
    StructBase::Clear();
    // Frees the packet buffer's memory too, which send() keeps for reuse.
    m_packet.clear();
    m_packet.shrink_to_fit();
}

} // namespace client
