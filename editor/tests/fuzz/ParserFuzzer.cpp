// libFuzzer entry for the syntax parsers, run outside CI by scripts/fuzz-parsers: the first byte
// picks a parser, the rest are lines of UTF-8 text coloured from the top; any broken promise of
// the output contract, or lookahead beyond four characters per character, aborts.
#include "FuzzedParser.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
void check(bool condition)
{
    if (!condition)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    std::unique_ptr<CodeEditParser> parser(makeFuzzedParser(data[0]));
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    for (QString line : text.split('\n')) {
        // Lines are zero-terminated and switches are the parsers' own: the line model keeps both
        // out of the text it hands over.
        line.remove(QChar(CodeEditParser::Switch));
        line.remove(QChar(0));
        const int room = CodeEditParser::outputRoom(line.size());
        std::vector<ushort> output(room + 16, 0xBEEF);
        ParseLineInfo info;
        info.flags = 3;
        const quint64 lookahead = CodeEditParser::lookaheadCount;
        ushort *end = parser->parseLine(line.utf16(), output.data(), info);
        check(end - output.data() <= room && end[-1] == 0);
        check(CodeEditParser::lookaheadCount - lookahead <= quint64(4 * line.size()));
        for (int i = room; i < room + 16; ++i)
            check(output[i] == 0xBEEF);
        QString characters;
        for (const ushort *p = output.data(); p < end - 1; ++p) {
            if (*p == CodeEditParser::Switch)
                ++p;
            else
                characters += QChar(*p);
        }
        check(characters == line);
        check(parser->carriedText.size() <= 256);
    }
    return 0;
}
