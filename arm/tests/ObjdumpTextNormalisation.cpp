/*
 * Reduces one line of instruction text to a canonical form, so that two spellings of the same
 * instruction compare equal as strings. The text is first stripped, lowercased and packed, then
 * has its register aliases replaced, and last has its numbers rewritten in one scan. The order
 * matters: the later steps look for lowercase letters and expect the symbol annotations to be
 * gone. No state is kept between calls.
 */
#include "ObjdumpTextNormalisation.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace ObjdumpTextNormalisation {

namespace {

// The dot counts as part of a word, so the 32 of "vmov.32" is not taken for a number of its own.
bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// objdump's comment ("\t@ 0x..." or "\t; ...") and "<symbol>" annotations go; tabs and
// runs of blanks become one blank.
std::string plain(const std::string &text)
{
    std::string out;
    int angle = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The preceding blank is required, so a '@' or ';' inside a word or at the very start does
        // not cut the text.
        if ((c == '@' || c == ';') && i > 0 && (text[i - 1] == '\t' || text[i - 1] == ' '))
            break;
        if (c == '<')
            ++angle;
        if (angle == 0) {
            c = c == '\t' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c != ' ' || (!out.empty() && out.back() != ' '))
                out += c;
        }
        // Lowered only after the character was tested above, so the closing '>' is dropped with
        // the symbol.
        if (c == '>' && angle > 0)
            --angle;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    // Register lists carry no blanks: "{ q2, q3 }" and "{d1, d2}" are "{q2,q3}" and "{d1,d2}".
    int depth = 0;
    std::string packed;
    for (size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        // Outside braces the blank in "r0, r1" survives, since depth is 0 there.
        bool separator = i > 0 && i + 1 < out.size()
            && (out[i - 1] == '{' || out[i - 1] == ',' || out[i + 1] == '}' || out[i + 1] == ',');
        if (c != ' ' || depth == 0 || !separator)
            packed += c;
    }
    out = packed;
    return out;
}

// objdump's names of r9, r10 and r11.
std::string standardRegisters(const std::string &text)
{
    static const char *const names[3][2] = {{"sb", "r9"}, {"sl", "r10"}, {"fp", "r11"}};
    std::string out = text;
    // The neighbours must not be word characters: "sb" becomes "r9" but "sbc" is left alone.
    for (const auto &name : names)
        for (size_t at = out.find(name[0]); at != std::string::npos; at = out.find(name[0], at + 1))
            if ((at == 0 || !isWordChar(out[at - 1]))
                && (at + 2 == out.size() || !isWordChar(out[at + 2])))
                out.replace(at, 2, name[1]);
    return out;
}

} // namespace

std::string normalise(const std::string &text)
{
    std::string in = standardRegisters(plain(text)), out;
    for (size_t i = 0; i < in.size();) {
        bool start
            = std::isdigit(static_cast<unsigned char>(in[i])) && (i == 0 || !isWordChar(in[i - 1]));
        if (!start) {
            out += in[i++];
            continue;
        }
        size_t end = i;
        bool hex = in.compare(i, 2, "0x") == 0;
        if (hex)
            end += 2;
        while (end < in.size()
            && (hex ? std::isxdigit(static_cast<unsigned char>(in[end]))
                    : std::isdigit(static_cast<unsigned char>(in[end]))))
            ++end;
        // Floating-point values ("1.000000") and words like "4x" stay as they are.
        if (end < in.size() && isWordChar(in[end])) {
            while (i < end)
                out += in[i++];
            continue;
        }
        // A minus sign has already been copied by now, so "#-0x10" comes out as "#-16".
        bool immediate
            = i > 0 && (in[i - 1] == '#' || (in[i - 1] == '-' && i > 1 && in[i - 2] == '#'));
        // A bare number before a stripped "<symbol>" is an address of objdump's ELF listing.
        bool bareAddress = !hex && text.find(in.substr(i, end - i) + " <") != std::string::npos;
        // The search above uses the original text because in has lost its symbols: "bl\t20 <foo>"
        // gives "bl 0x20".
        unsigned long value
            = std::strtoul(in.c_str() + i + (hex ? 2 : 0), nullptr, hex || bareAddress ? 16 : 10);
        char digits[24];
        if (immediate)
            std::snprintf(digits, sizeof digits, "%lu", value);
        else if (hex || bareAddress)
            std::snprintf(digits, sizeof digits, "0x%lx", value);
        else
            std::snprintf(digits, sizeof digits, "%lu", value);
        out += digits;
        i = end;
    }
    return out;
}

} // namespace ObjdumpTextNormalisation
