#include "ProcessBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
int finish(ProcessBuilder &builder)
{
    int status = -1;
    while (!builder.commandFinished(nullptr, QString(), status)) {}
    return status;
}
} // namespace

// Only the redirection words given apart send the output to a file; the same words among the
// arguments reach the program as they stand.
TEST(ProcessBuilderRedirectionTest, RedirectionsTravelApartFromTheArguments)
{
    QTemporaryDir directory;
    const QString listing = directory.filePath(QStringLiteral("a b.lst"));
    ProcessBuilder builder;
    builder.runRedirectedCommand(
        directory.path(), {QStringLiteral("/bin/echo"), QStringLiteral("x"), QStringLiteral(">"), QStringLiteral("y")},
        {QStringLiteral(">"), listing}, QString());
    EXPECT_EQ(finish(builder), 0);
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("x > y\n"));

    builder.runCommand(directory.path(), {QStringLiteral("/bin/echo"), QStringLiteral(">"), QStringLiteral("z")},
                       QString());
    EXPECT_EQ(finish(builder), 0);
    EXPECT_FALSE(QFile::exists(directory.filePath(QStringLiteral("z"))));
    EXPECT_TRUE(builder.log.contains(QStringLiteral("> z")));
}
