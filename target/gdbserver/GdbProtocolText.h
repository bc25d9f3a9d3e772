#pragma once
// The client's further text helpers of the GDB remote serial protocol: digits, run-length
// expansion and binary escapes of received payloads; hex replies and log text are GdbRemoteText's.
#include "GdbRemoteText.h"

#include <QByteArray>
#include <QString>

// A hexadecimal digit's value (either case), or -1.
int gdbHexDigit(char c);

// Expands the run-length encoding of a received payload ("c*n" is c followed by n - 29 copies);
// escape pairs ("}" and a byte) are copied whole so an escaped "*" is never taken for a count.
QByteArray gdbExpandRunLength(const char *data, int length);

// Undoes the binary escapes of a payload: "}" and a byte stand for that byte XOR 0x20.
QByteArray gdbUnescapeBinary(const QByteArray &data);
