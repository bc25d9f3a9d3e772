#pragma once
// The two text conversions of the GDB remote protocol client: hexadecimal replies, which may be
// run-length encoded, into bytes; and protocol bytes into a readable log line.
#include <QString>
#include <cstddef>

// Decodes the zero-terminated text into at most `maximum` bytes; the number of whole bytes stored,
// or -1 when the text holds anything but digits and run lengths.
int hexToBytes(unsigned char *buffer, const char *text, int maximum);
// Bytes 0x20 to 0x7F as themselves, others as "[hh]"; a length of -1 means zero-terminated.
QString gdbLogText(const char *bytes, int length);
