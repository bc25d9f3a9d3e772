#pragma once
// Single-block DES (electronic codebook); chaining, padding and text encoding are the caller's.
#include <cstddef>

enum DesMode { DesEncrypt = 1, DesDecrypt = 2 };

// The key is the standard's 8 bytes (parity bits unused); a longer key is read as its first 8 bytes.
// False, with nothing written, for a key shorter than 8 bytes or a mode other than DesEncrypt or DesDecrypt.
bool des(int mode, const unsigned char *key, size_t keyLength, const unsigned char input[8], unsigned char output[8]);
