"""Packets on the wire, written from the protocol's description alone.

Every packet starts with a 6-byte head; its byte 5 tells the kind:
  compressed: i32 n, u8 0, u8 flag (not 0; the client always sends 128),
              i32 body length, n bytes of one zlib stream, zeros to a multiple of 8
  plain:      i32 m, u8 type, u8 0, m body bytes, zeros to a multiple of 8
The body begins with the message number's two bytes (cmd, subcmd).
"""

import struct
import zlib

HEAD_SIZE = 6
CLIENT_FLAG = 128


def pad8(length):
    return (length + 7) // 8 * 8


def message_number(body):
    return body[0] * 256 + body[1] if len(body) >= 2 else None


def encode_plain(body, type_byte=0):
    packet = struct.pack("<iBB", len(body), type_byte, 0) + body
    return packet + bytes(pad8(len(packet)) - len(packet))


def encode_compressed(body, flag=CLIENT_FLAG, declared_size=None):
    """A compressed packet; declared_size lets a scenario lie about the body length."""
    if flag == 0:
        raise ValueError("a compressed packet needs a flag other than 0")
    packed = zlib.compress(body)
    size = len(body) if declared_size is None else declared_size
    packet = struct.pack("<iBBi", len(packed), 0, flag, size) + packed
    return packet + bytes(pad8(len(packet)) - len(packet))


class Received:
    """One packet cut from the stream, with what was wrong with it."""

    def __init__(self, body, compressed, flag, type_byte, wire_size, problems):
        self.body = body
        self.compressed = compressed
        self.flag = flag
        self.type_byte = type_byte
        self.wire_size = wire_size
        self.problems = problems   # texts; empty when the packet is as the client must send it

    @property
    def number(self):
        return message_number(self.body) if self.body is not None else None


class StreamError(Exception):
    """The stream cannot be cut any further (a head with an impossible length)."""


class Cutter:
    """Cuts the byte stream that a client sends into packets.

    It is strict on purpose: the client must send compressed packets only,
    with byte 4 zero, flag 128, the true body length and zero padding. Every
    departure is reported with the packet so that the scenario fails on it.
    """

    MAX_PACKET = 16 * 1024 * 1024

    def __init__(self, expect_client_packets=True):
        self.buffer = bytearray()
        self.strict = expect_client_packets

    def feed(self, data):
        """Appends data; returns the whole packets now available. Raises
        StreamError when a head cannot be the start of a packet."""
        self.buffer += data
        out = []
        while len(self.buffer) >= HEAD_SIZE:
            length, type_byte, flag = struct.unpack_from("<iBB", self.buffer, 0)
            if length <= 0 or length > self.MAX_PACKET:
                raise StreamError("packet head with length %d (head %s)"
                                  % (length, bytes(self.buffer[:HEAD_SIZE]).hex()))
            compressed = flag != 0
            if compressed and len(self.buffer) < 10:
                break
            total = pad8(length + (10 if compressed else 6))
            if len(self.buffer) < total:
                break
            packet = bytes(self.buffer[:total])
            del self.buffer[:total]
            out.append(self._decode(packet, length, type_byte, flag, compressed))
        return out

    def _decode(self, packet, length, type_byte, flag, compressed):
        problems = []
        if compressed:
            declared = struct.unpack_from("<i", packet, 6)[0]
            end = 10 + length
            try:
                body = zlib.decompress(packet[10:end])
            except zlib.error as e:
                body = None
                problems.append("body does not inflate: %s" % e)
            if body is not None and len(body) != declared:
                problems.append("body inflates to %d bytes but the head says %d"
                                % (len(body), declared))
            if self.strict and flag != CLIENT_FLAG:
                problems.append("flag byte is %d, not %d" % (flag, CLIENT_FLAG))
        else:
            end = 6 + length
            body = packet[6:end]
            if self.strict:
                problems.append("plain packet: the client must compress every packet")
        if self.strict and type_byte != 0:
            problems.append("byte 4 is %d, not 0" % type_byte)
        if any(packet[end:]):
            problems.append("padding is not zero: %s" % packet[end:].hex())
        if body is not None and len(body) < 2:
            problems.append("body of %d bytes has no message number" % len(body))
        return Received(body, compressed, flag, type_byte, len(packet), problems)


class Outgoing:
    """One message (or raw bytes) ready to write."""

    def __init__(self, data, number, name, compressed=False):
        self.data = data
        self.number = number
        self.name = name
        self.compressed = compressed
