/*
 * Writes small option files into a temporary directory and compares what the reader makes of them,
 * comments, blank lines and a missing final newline included.
 */
#include "AdditionalOptionsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AdditionalOptionsFile, OptionsCommentsAndTheLastLine)
{
    QTemporaryDir directory;
    const QString file = directory.path() + QStringLiteral("/options.txt");
    // 3002 characters, to show that a long line comes back in one piece.
    const QByteArray longOption = "-D" + QByteArray(3000, 'X');
    const struct
    {
        QByteArray text;
        QStringList options;
    } cases[] = {
        {"-O2\n// comment\n# hash\n\n-g\n", {"-O2", "-g"}},
        {"-a\n/* start\n-hidden\nend */ -ignored\n-b", {"-a", "-b"}},
        {"/* one line */\n-c\nx", {"-c", "x"}},
        {longOption + "\n-last", {QString::fromLatin1(longOption), "-last"}},
    };
    for (const auto &c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.text);
        // Closing flushes the buffered text before the reader opens the same path.
        out.close();
        // A fresh list for each case, as the reader only appends.
        QStringList options;
        EXPECT_TRUE(readAdditionalOptionsFile(file, options));
        EXPECT_EQ(options, c.options) << c.text.left(40).constData();
    }
    QStringList options;
    EXPECT_FALSE(readAdditionalOptionsFile(directory.path() + QStringLiteral("/missing.txt"), options));
}
