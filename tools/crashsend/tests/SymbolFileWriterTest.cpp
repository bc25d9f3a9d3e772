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

    QMap<QString, QString> files;
    static const QRegularExpression fileRecord(QStringLiteral("^FILE (\\d+) (.*)$"), QRegularExpression::MultilineOption);
    for (auto m = fileRecord.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        files.insert(match.captured(1), match.captured(2).section('/', -1));
    }
    static const QRegularExpression lineRecord(QStringLiteral("^[0-9a-f]+ [0-9a-f]+ \\d+ \\d+$"));
    QStringList addresses, expected;
    bool inOwnFunction = false;
    for (const QString &line : text.split('\n')) {
        if (line.startsWith(QLatin1String("FUNC ")))
            inOwnFunction = line.endsWith(QLatin1String(" writeThroughNull")) || line.endsWith(QLatin1String(" crashByNullWrite"))
                            || line.endsWith(QLatin1String(" recurseForever")) || line.endsWith(QLatin1String(" secondThread"));
        else if (inOwnFunction && lineRecord.match(line).hasMatch()) {
            const QStringList words = line.split(' ');
            addresses << words[0];
            expected << files.value(words[3]) + ':' + words[2];
        }
    }
    ASSERT_GE(addresses.size(), 8) << text.toStdString();
    EXPECT_TRUE(expected.contains(QStringLiteral("crashtarget.cpp:13"))) << expected.join(' ').toStdString();

    const ToolResult peer = runTool(QStringLiteral("/usr/bin/addr2line"), QStringList{"-e", program} + addresses);
    QStringList theirs;
    for (const QString &line : QString::fromLatin1(peer.out).split('\n', Qt::SkipEmptyParts))
        theirs << line.section(' ', 0, 0).section('/', -1);
    EXPECT_EQ(expected, theirs);
}

} // namespace
