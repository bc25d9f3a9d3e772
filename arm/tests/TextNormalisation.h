#pragma once
// The one normalisation under which our instruction texts and objdump's are compared: blanks,
// hexadecimal and decimal forms, objdump's comments, symbol annotations and remarks, register
// aliases and register-list ranges. Every other difference is a spelling of its own, listed where
// it is tested.
#include <string>

namespace TextNormalisation {

// objdump's text of one instruction (mnemonic and operands as it prints them) made comparable:
// the comment after "@" or ";" is dropped, a branch target "1c <name+0x4>" becomes "0x1c", any
// other "<...>" (objdump's remark on an operand it cannot name) is dropped, and then normalise
// applies.
std::string fromObjdump(const std::string &text);

// Lowercase; blanks collapsed to one, none before "," and one after it, none just inside "{}";
// every number (decimal or "0x" hexadecimal) in decimal, a negative one from -65536 on as its
// 32-bit pattern; "sl" and "fp" as r10 and r11; register-list ranges "{r4-r7}" spelled out
// "{r4, r5, r6, r7}".
std::string normalise(const std::string &text);

} // namespace TextNormalisation
