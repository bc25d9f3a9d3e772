// Lines of a source file, without their terminators; a missing file is simply empty.
#include "SourceTextReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SourceTextReader, DeliversLinesAndCountsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text mixes a CRLF, a plain LF, a blank line and a last line without a terminator; the
    // blank line must count, giving four lines.
    file.write("one\r\ntwo\n\nlast");
    // Closing flushes the text to disk before the reader opens the file.
    file.close();

    SourceTextReader reader(path);
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    EXPECT_EQ(lines, QStringList({"one", "two", "", "last"}));
    EXPECT_EQ(reader.linesRead(), 4);
    // The old value shows that a failed read empties the line.
    line = QStringLiteral("x");
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_TRUE(line.isEmpty());

    SourceTextReader missing(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_FALSE(missing.readLine(line));
    EXPECT_EQ(missing.linesRead(), 0);
}

} // namespace
