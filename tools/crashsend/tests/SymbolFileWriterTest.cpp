/*
 * Compares the symbol text that writeSymbolFile makes for the crash target with the answers of two
 * independent tools. Both tests gather addresses and expected answers from our side, run the tool
 * once over all the addresses, reduce its output to the same form and compare the lists in order.
 * The first reads the records with regular expressions; the second goes through ModuleSymbols, so
 * it exercises the parser and lookup too. A test whose tool is not installed is skipped.
 */
#include <minidump/SourceLineResolver.h>
#include <symbols/SymbolFileWriter.h>

#include <ToolRun.h>

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The line records of the test program's own functions give the file and line that addr2line
// gives for the record's first address.
TEST(SymbolFileWriter, LineRecordsAgreeWithAddr2line)
{
    if (!QFile::exists("/usr/bin/addr2line"))
        GTEST_SKIP() << "addr2line is not installed";
    const QString program = QStringLiteral(QUENMARK_CRASH_TARGET);
    const QString text = writeSymbolFile(program).text;

    // File numbers stay strings, so the last word of a line record serves as the key unconverted.
    // Only base names are kept, which makes the directory part irrelevant to the comparison.
    QMap<QString, QString> files;
    static const QRegularExpression fileRecord(QStringLiteral("^FILE (\\d+) (.*)$"), QRegularExpression::MultilineOption);
    for (auto m = fileRecord.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        files.insert(match.captured(1), match.captured(2).section('/', -1));
    }
    static const QRegularExpression lineRecord(QStringLiteral("^[0-9a-f]+ [0-9a-f]+ \\d+ \\d+$"));
    QStringList addresses, expected;
    // Set anew at every FUNC record and valid until the next. The space before each name below
    // keeps longer names with the same ending out.
    bool inOwnFunction = false;
    for (const QString &line : text.split('\n')) {
        if (line.startsWith(QLatin1String("FUNC ")))
            inOwnFunction = line.endsWith(QLatin1String(" writeThroughNull")) || line.endsWith(QLatin1String(" crashByNullWrite"))
                            || line.endsWith(QLatin1String(" recurseForever")) || line.endsWith(QLatin1String(" secondThread"));
        else if (inOwnFunction && lineRecord.match(line).hasMatch()) {
            const QStringList words = line.split(' ');
            addresses << words[0];
            // A record reads address, size, line, file number: with "FILE 3 /src/a.cpp", the
            // record "1140 8 17 3" gives address 1140 and "a.cpp:17".
            expected << files.value(words[3]) + ':' + words[2];
        }
    }
    ASSERT_GE(addresses.size(), 8) << text.toStdString();
    EXPECT_TRUE(expected.contains(QStringLiteral("crashtarget.cpp:17"))) << expected.join(' ').toStdString();

    const ToolResult peer = runTool(QStringLiteral("/usr/bin/addr2line"), QStringList{"-e", program} + addresses);
    QStringList theirs;
    // Cuts off a trailing note such as " (discriminator 3)" first, then the directories.
    for (const QString &line : QString::fromLatin1(peer.out).split('\n', Qt::SkipEmptyParts))
        theirs << line.section(' ', 0, 0).section('/', -1);
    EXPECT_EQ(expected, theirs);
}

// At each line record of a function with calls inlined into it, the inline records give the chain
// of calls llvm-symbolizer gives: each callee with its line, then the caller at the line it called
// from. (addr2line names the innermost call after its caller at some addresses.)
TEST(SymbolFileWriter, InlineRecordsGiveTheCallChainsOfLlvmSymbolizer)
{
    const QString symbolizer = QStringLiteral("/usr/bin/llvm-symbolizer");
    if (!QFile::exists(symbolizer))
        GTEST_SKIP() << "llvm-symbolizer is not installed";
    const QString program = QStringLiteral(QUENMARK_CRASH_TARGET);
    const QString text = writeSymbolFile(program).text;
    EXPECT_TRUE(text.contains(QRegularExpression("\nINLINE_ORIGIN \\d+ storeThrough\n"))) << text.toStdString();
    ModuleSymbols symbols;
    ASSERT_TRUE(symbols.parse(text.toStdString()));

    static const QRegularExpression function(QStringLiteral("^FUNC ([0-9a-f]+) ([0-9a-f]+) 0 crashInInlinedCode$"),
                                             QRegularExpression::MultilineOption);
    const QRegularExpressionMatch own = function.match(text);
    ASSERT_TRUE(own.hasMatch()) << text.toStdString();
    const uint64_t start = own.captured(1).toULongLong(nullptr, 16), size = own.captured(2).toULongLong(nullptr, 16);
    QStringList addresses, ours;
    size_t deepest = 0;
    for (uint64_t address = start; address < start + size; ++address) {
        const std::vector<InlinedCall> calls = symbols.inlinedCallsAt(address);
        const SourceLocation at = symbols.lookup(address);
        // Keeps only addresses where a line record begins: if records start at offsets 0 and 8,
        // offsets 1 to 7 share the lineBase of their predecessor and are skipped.
        if (!at.hasLine() || (address != start && symbols.lookup(address - 1).lineBase == at.lineBase))
            continue;
        deepest = std::max(deepest, calls.size());
        addresses << "0x" + QString::number(address, 16);
        ours << "@";
        int line = at.line;
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            ours << QString::fromStdString(call->function) + ' ' + QString::number(line);
            line = call->callLine;
        }
        ours << QStringLiteral("crashInInlinedCode ") + QString::number(line);
    }
    // Fails if the target was built without both calls inlined, when the comparison would no
    // longer cover a nested chain.
    EXPECT_EQ(deepest, 2u) << "both calls inlined, one into the other";

    const ToolResult peer = runTool(symbolizer, QStringList{"--obj=" + program, "--inlining", "--functions=short",
                                                            "--output-style=GNU", "--print-address"}
                                                    + addresses);
    const QStringList rows = QString::fromLatin1(peer.out).split('\n', Qt::SkipEmptyParts);
    QStringList theirs;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].startsWith(QLatin1String("0x"))) {
            theirs << "@";
        } else if (i + 1 < rows.size()) {
            // A function name and its "file:line" come on two rows, so both are consumed here. The
            // text after the last colon, up to a space, is the line number.
            theirs << rows[i] + ' ' + rows[i + 1].section(':', -1).section(' ', 0, 0);
            ++i;
        }
    }
    EXPECT_EQ(ours.join(", ").toStdString(), theirs.join(", ").toStdString());
}

} // namespace
