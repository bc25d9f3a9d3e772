// Reading a text file as its lines: the same lines as decoding the whole file and splitting it,
// across blocks, and the texts shared with the other side of a comparison; the same lines from the
// file's bytes, decoded one at a time.
#include <TextFileBytes.h>
#include <TextFileLines.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

// What a text-mode read of the whole file, decoded and split at line feeds, gives.
QStringList wholeFileLines(QByteArray bytes)
{
    bytes.replace('\r', QByteArray());
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

// The line engine's files, as diff counts them: an empty text has no lines.
QStringList indexedLines(const QByteArray &bytes)
{
    const QStringList lines = wholeFileLines(bytes);
    return lines == QStringList{QString()} ? QStringList() : lines;
}

} // namespace

TEST(TextFileLines, GivesTheLinesOfTheWholeDecodedText)
{
    const QByteArray longLine(70000, 'x');
    // Short lines that recur, and many that meet where the reader keeps one of them.
    QByteArray shortLines;
    for (int pass = 0; pass < 2; ++pass)
        for (char first = 'a'; first <= 'z'; ++first)
            for (char second = '0'; second <= 'z'; ++second)
                shortLines += QByteArray(1, first) + second + "\n}\n" + QByteArray(1 + second % 9, first) + '\n';
    const QByteArray cases[] = {
        "",
        "\n",
        "a\nb\n",
        "no final line feed",
        "crlf\r\nlines\r\n",
        "lone\rcarriage\r\r\nreturns\r",
        "\r",
        "caf\xc3\xa9\n\xe2\x82\xac 5\n",
        "\xef\xbb\xbfopening mark\n\xef\xbb\xbfinner mark\n",
        "\xef\xbb\xbf",
        "cut \xe2\x82\nshort\n\xff\n",
        "before\n" + longLine + "\xc3\xa9" + longLine + "\nafter",
        shortLines,
    };
    QTemporaryDir dir;
    for (const QByteArray &bytes : cases) {
        QStringList lines{QStringLiteral("stale")};
        ASSERT_TRUE(TextFileLines::read(writeFile(dir, bytes), lines));
        EXPECT_EQ(lines, wholeFileLines(bytes)) << bytes.left(40).toStdString();
        TextFileBytes file;
        ASSERT_TRUE(file.read(writeFile(dir, bytes)));
        QStringList texts;
        for (int line = 0; line < file.count(); ++line) {
            texts.append(file.text(line));
            if (file.isPlain(line)) {
                EXPECT_EQ(QByteArray(file.data(line), file.size(line)), texts.last().toLatin1());
            }
        }
        EXPECT_EQ(texts, indexedLines(bytes)) << bytes.left(40).toStdString();
    }
    QStringList lines{QStringLiteral("stale")};
    EXPECT_FALSE(TextFileLines::read(dir.filePath(QStringLiteral("missing.txt")), lines));
    EXPECT_TRUE(lines.isEmpty());
    TextFileBytes file;
    file.setBytes("stale\n");
    EXPECT_FALSE(file.read(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_EQ(file.count(), 0);
}

TEST(TextFileLines, SharesTheTextsOfTheEarlierSide)
{
    QStringList earlier;
    for (int i = 0; i < 100; ++i)
        earlier.append(QStringLiteral("line %1 \u00e9").arg(i));
    // Lines deleted, inserted and changed, and a run moved far from its place.
    QStringList later = earlier.mid(0, 90);
    later.removeAt(10);
    later.insert(20, QStringLiteral("inserted"));
    later[40] = QStringLiteral("changed");
    later.append(earlier.mid(90));
    later.append(earlier.mid(0, 3));
    QTemporaryDir dir;
    QStringList lines;
    ASSERT_TRUE(TextFileLines::read(writeFile(dir, later.join(QLatin1Char('\n')).toUtf8()), lines, earlier));
    ASSERT_EQ(lines, later);
    int shared = 0;
    for (const QString &line : lines)
        shared += std::any_of(earlier.begin(), earlier.end(), [&](const QString &e) { return e.constData() == line.constData(); });
    // All but the inserted and changed lines, and the moved run far beyond the window.
    EXPECT_EQ(shared, lines.size() - 2 - 3);
    // A short line that recurs within one file keeps one text.
    ASSERT_TRUE(TextFileLines::read(writeFile(dir, "{\n}\nelse\n}\n"), lines));
    ASSERT_EQ(lines, QStringList({QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("else"), QStringLiteral("}"), QString()}));
    EXPECT_TRUE(lines[1].isSharedWith(lines[3]));
}
