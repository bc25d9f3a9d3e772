// libFuzzer entry for the syntax parsers, run outside CI by scripts/fuzz-parsers: the first byte
// picks a parser, the rest are lines of UTF-8 text coloured from the top; any broken promise of
// the output contract, or lookahead beyond four characters per character, aborts.
#include <parsers/CodeEditAssemblyParser.h>
#include <parsers/CodeEditBatchParser.h>
#include <parsers/CodeEditCMakeParser.h>
#include <parsers/CodeEditCParser.h>
#include <parsers/CodeEditDTSParser.h>
#include <parsers/CodeEditDocGenParser.h>
#include <parsers/CodeEditForthParser.h>
#include <parsers/CodeEditHTMLParser.h>
#include <parsers/CodeEditJSONParser.h>
#include <parsers/CodeEditMarkdownParser.h>
#include <parsers/CodeEditOlnDocParser.h>
#include <parsers/CodeEditPythonParser.h>
#include <parsers/CodeEditSVFParser.h>
#include <parsers/CodeEditTarnBASICParser.h>
#include <parsers/CodeEditVHDLParser.h>
#include <parsers/CodeEditYAMLParser.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {
CodeEditParser *makeParser(int choice)
{
    switch (choice % 16) {
    case 0: return new CodeEditCParser(true);
    case 1: return new CodeEditBatchParser;
    case 2: return new CodeEditAssemblyParser;
    case 3: return new CodeEditDocGenParser;
    case 4: return new CodeEditOlnDocParser;
    case 5: return new CodeEditCMakeParser;
    case 6: return new CodeEditPythonParser;
    case 7: return new CodeEditSVFParser;
    case 8: return new CodeEditVHDLParser;
    case 9: return new CodeEditTarnBASICParser;
    case 10: return new CodeEditForthParser;
    case 11: return new CodeEditXMLParser;
    case 12: return new CodeEditHTMLParser;
    case 13: return new CodeEditJSONParser;
    case 14: return new CodeEditYAMLParser;
    default: return new CodeEditDTSParser;
    }
}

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
    std::unique_ptr<CodeEditParser> parser(makeParser(data[0]));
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
