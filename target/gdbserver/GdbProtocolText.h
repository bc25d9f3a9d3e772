#pragma once
// Text helpers of the GDB remote serial protocol: hexadecimal data with the protocol's run-length
// encoding, and packet text made readable for transaction logs.
#include <QByteArray>
#include <QString>

// A hexadecimal digit's value (either case), or -1.
int gdbHexDigit(char c);

// Decodes digit pairs (either case) into at most length bytes, stopping at the end of the text or
// at the first character that is no digit; "*" and a count character n repeat the previous digit
// n - 29 more times. The number of bytes stored; 0 for a null text or buffer.
unsigned hexToBytes(unsigned char *bytes, const char *text, unsigned length);

// The bytes as Latin-1 text, with 0x00-0x1F and 0x80-0xFF shown as "[xx]"; a length of -1 runs to
// the NUL.
QString gdbLogText(const char *data, int length = -1);

// Expands the run-length encoding of a received payload ("c*n" is c followed by n - 29 copies);
// escape pairs ("}" and a byte) are copied whole so an escaped "*" is never taken for a count.
QByteArray gdbExpandRunLength(const char *data, int length);

// Undoes the binary escapes of a payload: "}" and a byte stand for that byte XOR 0x20.
QByteArray gdbUnescapeBinary(const QByteArray &data);
