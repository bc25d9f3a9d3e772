#!/usr/bin/env python3
"""The far end of the serial loader protocol: a loader over a sparse memory image.

Usage: loader_peer.py DEVICE LOG. Every request is appended to LOG as one line
("connect", "write ADDRESS COUNT", "crc ADDRESS COUNT", ...)
after a first line "ready" once it listens. A request for the
address 0xDEAD0000 gets no answer, so the host's time-out shows.
"""
import os
import struct
import sys
import termios
import tty

IDENTIFICATION = 0x4B4D4E51
SILENT = 0xDEAD0000


def crc_table():
    table = []
    for i in range(256):
        c = i << 24
        for _ in range(8):
            c = ((c << 1) ^ 0x04C11DB7) if c & 0x80000000 else (c << 1)
        table.append(c & 0xFFFFFFFF)
    return table


TABLE = crc_table()


def crc32_bzip2(data):
    c = 0xFFFFFFFF
    for b in data:
        c = ((c << 8) & 0xFFFFFFFF) ^ TABLE[((c >> 24) ^ b) & 0xFF]
    return c ^ 0xFFFFFFFF


def main():
    device, log_path = sys.argv[1], sys.argv[2]
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    termios.tcflush(fd, termios.TCIOFLUSH)
    memory = {}
    log = open(log_path, "a", buffering=1)
    log.write("ready\n")

    def read(n):
        data = b""
        while len(data) < n:
            chunk = os.read(fd, n - len(data))
            if not chunk:
                sys.exit(0)
            data += chunk
        return data

    def reply(tag, payload=b"\x01"):
        os.write(fd, bytes([(~tag) & 0xFF]) + payload)

    names = {1: "connect", 2: "disconnect", 3: "write", 4: "read", 5: "erase", 6: "eraseall", 7: "crc"}
    while True:
        tag = read(1)[0]
        (ident,) = struct.unpack("<I", read(4))
        if ident != IDENTIFICATION:
            log.write("bad identification\n")
            continue
        address = count = None
        if tag in (3, 4, 5, 7):
            address, count = struct.unpack("<II", read(8))
            log.write("%s %d %d\n" % (names[tag], address, count))
        else:
            log.write(names.get(tag, "tag %d" % tag) + "\n")
        if address == SILENT:
            continue
        if tag == 3:
            data = read(count)
            for i, b in enumerate(data):
                memory[address + i] = b
            reply(tag)
        elif tag == 4:
            reply(tag, b"\x01" + bytes(memory.get(address + i, 0xFF) for i in range(count)))
        elif tag == 5:
            for i in range(count):
                memory.pop(address + i, None)
            reply(tag)
        elif tag == 6:
            memory.clear()
            reply(tag, b"\x01\x00\x00")
        elif tag == 7:
            crc = crc32_bzip2(bytes(memory.get(address + i, 0xFF) for i in range(count)))
            reply(tag, b"\x01" + struct.pack("<I", crc))
        else:
            reply(tag)


if __name__ == "__main__":
    main()
