#include "DependencyFileParser.h"

#include <algorithm>
#include <cstring>

namespace ninja {

namespace {

struct PlainTable {
    bool plain[256];
    constexpr PlainTable() : plain()
    {
        for (int c = 0; c < 256; ++c)
            plain[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
        for (const char c : "+,/_:.~(){}%=@[]!-")
            if (c)
                plain[static_cast<unsigned char>(c)] = true;
    }
};

constexpr PlainTable plainTable;

bool isNameEnd(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool contains(const std::vector<TextPiece> &list, const TextPiece &piece)
{
    return std::find(list.begin(), list.end(), piece) != list.end();
}

// Reads one name from `in`, de-escaping it down to `out`; says whether it ended the rule.
class NameReader {
public:
    NameReader(char *in, char *end) : in(in), end(end), out(in) {}

    bool read()
    {
        for (;;) {
            if (in >= end)
                return false;
            const char c = *in;
            if (c == '\\') {
                if (readBackslashes())
                    continue;
                return ruleEnded;
            }
            if (c == '$' && in + 1 < end && in[1] == '$') {
                *out++ = '$';
                in += 2;
                continue;
            }
            if (plainTable.plain[static_cast<unsigned char>(c)]) {
                const char *start = in;
                while (in < end && plainTable.plain[static_cast<unsigned char>(*in)])
                    ++in;
                copy(start, size_t(in - start));
                continue;
            }
            if (c == '\n' || (c == '\r' && in + 1 < end && in[1] == '\n')) {
                in += c == '\n' ? 1 : 2;
                return true;
            }
            ++in;  // any other byte ends the name and is dropped
            return false;
        }
    }

    char *in;
    char *const end;
    char *out;

private:
    void copy(const char *from, size_t length)
    {
        std::memmove(out, from, length);
        out += length;
    }
    void put(char c, size_t count) { out = static_cast<char *>(std::memset(out, c, count)) + count; }

    // A run of backslashes and what follows it; true when the name goes on, else `ruleEnded` says
    // whether the name's end also ends the rule.
    bool readBackslashes()
    {
        const char *run = in;
        while (run < end && *run == '\\')
            ++run;
        const size_t count = size_t(run - in);
        const char next = run < end ? *run : '\0';
        ruleEnded = false;
        if (next == ' ') {
            in = const_cast<char *>(run) + 1;
            if (count % 2) {
                put('\\', count / 2);
                put(' ', 1);
                return true;
            }
            put('\\', count);
            return false;
        }
        if (next == '#') {
            put('\\', count - 1);
            put('#', 1);
            in = const_cast<char *>(run) + 1;
            return true;
        }
        if (next == ':') {
            const char after = run + 1 < end ? run[1] : '\0';
            if (isNameEnd(after)) {
                put('\\', count);
                put(':', 1);
                in = const_cast<char *>(run) + (run + 1 < end ? 2 : 1);
                ruleEnded = after == '\n';
                return false;
            }
            put('\\', count - 1);
            put(':', 1);
            in = const_cast<char *>(run) + 1;
            return true;
        }
        if (next != '\0' && next != '\r' && next != '\n') {
            put('\\', count);
            *out++ = next;
            in = const_cast<char *>(run) + 1;
            return true;
        }
        if (count >= 2) {
            // Every backslash stays; the byte after them is read next.
            put('\\', count);
            in = const_cast<char *>(run);
            return true;
        }
        const bool lineEnd = next == '\n' || (next == '\r' && run + 1 < end && run[1] == '\n');
        in = const_cast<char *>(run) + (lineEnd ? (next == '\n' ? 1 : 2) : 0);
        return false;  // a continuation, or a lone backslash that ends the name
    }

    bool ruleEnded = false;
};

}  // namespace

bool DependencyFileParser::parse(std::string &content, std::string &err)
{
    if (content.empty())
        return true;
    char *in = &content[0];
    char *const end = in + content.size();
    bool parsingTargets = true;
    bool haveTarget = false;
    bool haveName = false;
    bool inputsBarred = false;
    while (in < end) {
        char *const name = in;
        NameReader reader(in, end);
        const bool ruleEnded = reader.read();
        in = reader.in;
        size_t length = size_t(reader.out - name);
        const bool isInput = !parsingTargets;
        if (length > 0 && name[length - 1] == ':') {
            --length;
            parsingTargets = false;
            haveTarget = true;
        }
        if (length > 0) {
            haveName = true;
            const TextPiece piece(name, length);
            if (contains(inputs, piece)) {
                if (!isInput)
                    inputsBarred = true;
            } else if (!isInput) {
                if (!contains(outputs, piece))
                    outputs.push_back(piece);
            } else {
                if (inputsBarred) {
                    err = "inputs may not also have inputs";
                    return false;
                }
                inputs.push_back(piece);
            }
        }
        if (ruleEnded) {
            parsingTargets = true;
            inputsBarred = false;
        }
    }
    if (haveName && !haveTarget) {
        err = "expected ':' in depfile";
        return false;
    }
    return true;
}

}  // namespace ninja
