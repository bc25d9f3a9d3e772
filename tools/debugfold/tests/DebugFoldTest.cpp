// The installed debugfold as the compile step runs it after a link-time-optimisation compile.
#include "ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DebugFoldTest, KeepsTheObjectsDebugInformationBesideItAndRefusesWhatIsNoObject)
{
    QTemporaryDir directory;
    const QString object = directory.filePath("main.o");
    const QByteArray elf = QByteArray("\x7f" "ELF\x01\x01\x01", 7) + QByteArray(64, '\0');
    QFile out(object);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(elf);
    out.close();
    EXPECT_EQ(runTool("debugfold", {object, object + ".debug.o"}).status, 0);
    EXPECT_EQ(readAll(object + ".debug.o"), elf);

    const QString text = directory.filePath("notes.txt");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not an object\n");
    notes.close();
    const ToolResult refused = runTool("debugfold", {text, text + ".debug.o"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("is not an ELF object"));
    EXPECT_FALSE(QFile::exists(text + ".debug.o"));
    EXPECT_EQ(runTool("debugfold", {object}).status, 1) << "the output file is required";
}
}
