#pragma once
// Bytes shown as hexadecimal text and read back from it: dumps, digit pairs and C-style lists.
// The readers store no more than their bound, or than the count they give for a null output.

// Prints the bytes to standard output, 16 a line: hexadecimal columns, then the printable text.
void hexdump(unsigned size, const unsigned char *bytes);
// Prints the bytes to standard output as the C definition "unsigned char name[] = { ... };".
void Cstructdump(const char *name, unsigned size, const unsigned char *bytes);

// The value of one hexadecimal digit; false (and `value` untouched) for any other character.
bool getValue(char c, unsigned char &value);

// Bytes from hexadecimal text in which any non-digit separates bytes and a lone digit is a byte
// of its own. `length` -1 reads to the terminating zero. The walk ends once `max` bytes are read
// (-1: no limit). With a null `out` only the count is given: callers count, allocate, then fill.
// The result is the number of bytes counted or stored.
int parsehex(const char *text, unsigned char *out, int length, int max);
// Bytes from a list of C-style items: integer literals (low 8 bits), 'c' characters and "text"
// strings; other characters are skipped. Stores at most `max` bytes (a null `out` only counts).
int parsehex2(const char *text, unsigned char *out, int max);
// Two upper-case digits per byte, a blank between pairs with `spaced`, and a terminating zero;
// `out` holds 2 * size + 1 characters (3 * size with `spaced`). Returns the text's length.
int binaryToASCIIHex(const unsigned char *bytes, char *out, int size, bool spaced);
// Bytes from the hexadecimal digits of the text, every other character skipped; the result is
// the number of bytes the text holds. With a null `out` nothing is stored: callers count first,
// allocate, then fill.
int ASCIIHex2Bin(const char *text, unsigned char *out);
