#pragma once
// The compiler driver's test fixture: a working directory holding a.c and a private temporary
// directory, so that every file the installed driver leaves behind shows.
#include "ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline const char kSquare[] = "int square(int x) { return x * x; }\nint table[4] = {1, 2, 3, 4};\n";

class CcfrontFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
            GTEST_SKIP() << "the ARM cross toolchain is missing";
        ASSERT_TRUE(work.isValid() && temporary.isValid());
        // The driver's private directory goes below this one, so a leftover shows.
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
        write("a.c", kSquare);
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    void write(const QString &name, const QByteArray &text) { ASSERT_TRUE(writeWholeFile(path(name), text)); }
    QString path(const QString &name) const { return work.path() + QLatin1Char('/') + name; }
    ToolResult ccfront(const QStringList &arguments)
    {
        return runTool(QStringLiteral("ccfront"), arguments, work.path());
    }
    // The output with the test's folders and the installation's path taken out, so that a text
    // looked for cannot match inside a random folder name or the user's own path.
    QByteArray withoutFolders(const QByteArray &output) const
    {
        QString text = QString::fromUtf8(output);
        // The driver's private folder below the temporary one has a random name too.
        text.replace(QRegularExpression(QRegularExpression::escape(temporary.path()) + QStringLiteral("(/[^/\\s]*)?")),
                     QStringLiteral("/<folder>"));
        for (const QString &folder : {work.path(), QStringLiteral(QUENMARK_INSTALL_DIR)})
            text.replace(folder, QStringLiteral("/<folder>"));
        return text.toUtf8();
    }
    QStringList files() const { return QDir(work.path()).entryList(QDir::Files, QDir::Name); }
    QStringList leftovers() const { return QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir work;
    QTemporaryDir temporary;
};
