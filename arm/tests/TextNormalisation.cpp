#include "TextNormalisation.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace TextNormalisation {

namespace {

const char *const registerNames[16] = {"r0", "r1", "r2",  "r3",  "r4", "r5", "r6", "r7",
                                       "r8", "r9", "r10", "r11", "ip", "sp", "lr", "pc"};

int registerNumber(const std::string &name)
{
    for (int i = 0; i < 16; ++i)
        if (name == registerNames[i])
            return i;
    if (name == "r12")
        return 12;
    if (name == "r13")
        return 13;
    if (name == "r14")
        return 14;
    if (name == "r15")
        return 15;
    return -1;
}

// Blanks: one after ",", none before it or just inside braces, runs collapsed, none at the ends.
std::string blanks(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '{'))
            continue;
        if ((c == ',' || c == '}') && !out.empty() && out.back() == ' ')
            out.pop_back();
        out += c;
        if (c == ',')
            out += ' ';
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Every number in decimal; a number is a run of digits (or "0x" and hex digits) that does not
// continue a name such as "r12" or "add16".
std::string numbers(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool startsNumber = std::isdigit(static_cast<unsigned char>(text[i]))
                            && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
        if (!startsNumber) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        unsigned long long value;
        if (text.compare(i, 2, "0x") == 0 && i + 2 < text.size()
            && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            end = i + 2;
            while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])))
                ++end;
            value = std::strtoull(text.substr(i + 2, end - i - 2).c_str(), nullptr, 16);
        } else {
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            value = std::strtoull(text.substr(i, end - i).c_str(), nullptr, 10);
        }
        // objdump writes A32 rotated immediates signed: "#-16777216" is 0xFF000000. No offset
        // comes near 65536, so a negative number from there on is the 32-bit pattern.
        if (value >= 65536 && value <= 0x80000000ull && !out.empty() && out.back() == '-') {
            out.pop_back();
            value = 0x100000000ull - value;
        }
        out += std::to_string(value);
        i = end;
    }
    return out;
}

// "{r4-r7, lr}" to "{r4, r5, r6, r7, lr}".
std::string registerRanges(const std::string &text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        if (open == std::string::npos) {
            out += text.substr(i);
            break;
        }
        size_t close = text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open + 1 - i);
        std::string list = text.substr(open + 1, close - open - 1);
        std::vector<std::string> items;
        size_t start = 0;
        while (start <= list.size()) {
            size_t comma = list.find(", ", start);
            std::string item =
                list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            size_t dash = item.find('-');
            int first = dash == std::string::npos ? -1 : registerNumber(item.substr(0, dash));
            int last = dash == std::string::npos ? -1 : registerNumber(item.substr(dash + 1));
            if (first >= 0 && last >= first)
                for (int r = first; r <= last; ++r)
                    items.push_back(registerNames[r]);
            else if (!item.empty())
                items.push_back(item);
            if (comma == std::string::npos)
                break;
            start = comma + 2;
        }
        for (size_t k = 0; k < items.size(); ++k)
            out += (k ? ", " : "") + items[k];
        out += '}';
        i = close + 1;
    }
    return out;
}

// objdump's "sl" and "fp" are r10 and r11.
std::string registerAliases(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
        bool wordEnd =
            i + 2 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[i + 2]));
        bool alias = text.compare(i, 2, "sl") == 0 || text.compare(i, 2, "fp") == 0;
        if (wordStart && wordEnd && alias) {
            out += text[i] == 's' ? "r10" : "r11";
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Where the address before the blank of "1c <__utoa+0x8c>" begins (a hexadecimal word without
// its prefix); npos where the blank follows no such word.
size_t addressBefore(const std::string &text, size_t blank)
{
    size_t begin = blank;
    while (begin > 0 && std::isxdigit(static_cast<unsigned char>(text[begin - 1])))
        --begin;
    bool word = begin < blank
                && (begin == 0 || text[begin - 1] == ' ' || text[begin - 1] == '\t'
                    || text[begin - 1] == ',');
    return word ? begin : std::string::npos;
}

} // namespace

std::string normalise(const std::string &text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return registerRanges(registerAliases(numbers(blanks(lower))));
}

std::string fromObjdump(const std::string &text)
{
    std::string t = text.substr(0, text.find_first_of("@;"));
    // A symbol annotation marks its address hexadecimal; any other "<...>" is objdump's remark on
    // an operand it cannot name ("<illegal reg q5.5>", "<und>") and goes, leaving the operand empty.
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '<') {
            out += t[i];
            continue;
        }
        size_t address =
            !out.empty() && out.back() == ' ' ? addressBefore(out, out.size() - 1) : std::string::npos;
        if (address != std::string::npos) {
            out.pop_back();
            out.insert(address, "0x");
        }
        for (int depth = 0; i < t.size(); ++i) {
            depth += t[i] == '<' ? 1 : t[i] == '>' ? -1 : 0;
            if (depth == 0)
                break;
        }
    }
    return normalise(out);
}

} // namespace TextNormalisation
