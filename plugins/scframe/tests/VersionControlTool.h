#pragma once
// The real git, hg and svn (and their servers) run by a test in its working copies: the peers that
// a provider's results are checked against. A failed command fails the test with the tool's message.
#include <ToolRun.h>

#include <QStandardPaths>
#include <gtest/gtest.h>

inline ToolResult runVersionControl(const QString &directory, const QString &program, const QStringList &arguments)
{
    return runTool(QStandardPaths::findExecutable(program), arguments, directory);
}

// What the tool printed on standard output.
inline QString vcs(const QString &directory, const QString &program, const QStringList &arguments)
{
    const ToolResult result = runVersionControl(directory, program, arguments);
    EXPECT_EQ(result.status, 0) << program.toStdString() << " " << arguments.join(' ').toStdString() << ": "
                                << result.err.toStdString();
    return QString::fromUtf8(result.out);
}

inline void writeText(const QString &path, const QByteArray &text)
{
    ASSERT_TRUE(writeWholeFile(path, text)) << path.toStdString();
}
