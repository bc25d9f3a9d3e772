#pragma once
// A process-wide table of interned strings: the same text always gives the same entry, so entries
// compare by address. Entries and their characters live until the program ends. One thread only.
#include <string>
#include <utility>

// One entry of the table, in the bucket list of its hash.
struct InternedString
{
    unsigned hash;
    const char *text;
    int length;
    InternedString *next;
};

// `mode` 2 takes the characters as given; otherwise the low four bits choose the case (0 upper,
// 1 lower, others unchanged) and 0x10 turns backslashes into slashes, 0x20 slashes into backslashes.
InternedString *internString(const char *text, int length, int mode);
InternedString *internCString(const char *text, int mode);
InternedString *internStdString(const std::string &text, int mode);
// The entry of the value's decimal text.
InternedString *internNumber(long value);
// "name(number)".
std::string formatInternedPair(const std::pair<long, InternedString *> &pair);
