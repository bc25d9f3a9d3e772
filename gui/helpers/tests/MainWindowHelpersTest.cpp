// The file-type table, the crash-dump list, the parser registry and the web-content registries.
#include <gui/helpers/CrashDumps.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/helpers/MainWindowHelpers.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <sys/time.h>

// Covers the built-in entries, the rule that the first entry names a suffix, and the fallbacks for
// unknown suffixes.
TEST(FileTypeFilters, SuffixesNameTheFirstEntryThatListsThem)
{
    FileTypeFilters table(true);
    // Three C entries, four C++ ones, text, assembly and twelve more make 21; without the four C++
    // ones 17 remain.
    EXPECT_EQ(table.filters().size(), 21);
    EXPECT_EQ(FileTypeFilters(false).filters().size(), 17) << "without C++ support";
    struct Case {
        const char *suffix, *name;
    } cases[] = {{"c", "C Source Files"}, {"h", "C Header Files"}, {"cpp", "C++ Source Files"},
                 {"inc", "Assembly Source Files"}, {"*", "All Files"}, {"H", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(table.nameForSuffix(c.suffix), c.name) << c.suffix;

    // The trailing ';' is deliberate: it yields an empty part that must not become a suffix.
    table.addFilter("Linker Scripts|ld;lds;");
    EXPECT_EQ(table.nameForSuffix("lds"), "Linker Scripts");
    EXPECT_FALSE(table.suffixMap().contains("")) << "the empty part after the last ';' is dropped";
    EXPECT_EQ(table.filters().last(), "Linker Scripts|ld;lds;") << "entries stay as added";

    EXPECT_EQ(table.singularTypeName("h"), "C Header File") << "the entry with the fewest suffixes";
    EXPECT_EQ(table.singularTypeName("cc"), "C++ Source File");
    EXPECT_EQ(table.singularTypeName("xyz"), ".xyz File");

    // This asks the shared table, which the entry added to the local one above does not reach.
    EXPECT_EQ(fileTypeNameForSuffix("c"), "C Source Files") << "the process's table";
    EXPECT_EQ(fileTypeNameForSuffix("xyz"), "(Other Files)") << "a suffix no entry lists";
    EXPECT_EQ(fileTypeNameForSuffix(""), "(Other Files)");
}

TEST(CrashDumps, ListedOldestFirstWithDateSizeAndPath)
{
    QTemporaryDir dir;
    EXPECT_TRUE(listCrashDumps(dir.path()).isEmpty());
    // Creates a file of the given size and sets its modification time, the value the list sorts by
    // and prints.
    auto write = [&](const char *name, int bytes, const QDateTime &when) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(bytes, 'x'));
        // Flushed before the time is set, because buffered bytes written later, on closing, would
        // move the modification time again.
        f.flush();
        f.setFileTime(when, QFileDevice::FileModificationTime);
    };
    const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0, 0));
    // The later dump is written first, so creation order cannot pass for the expected order.
    write("late.dmp", 7, noon.addSecs(60));
    write("early.dmp", 12, noon);
    write("notes.txt", 1, noon);
    // A folder whose name matches the pattern must still be left out, as only files are listed.
    QDir(dir.path()).mkdir("folder.dmp");
    EXPECT_EQ(listCrashDumps(dir.path()),
              QStringList({"2026-03-04 12:00:00  12  " + dir.filePath("early.dmp"),
                           "2026-03-04 12:01:00  7  " + dir.filePath("late.dmp")}));
}

// The registry is shared by the whole process, so the count of two at the end assumes that no
// other registrations ran in it before.
TEST(LanguageParsers, KeysAreReplacedOneByOne)
{
    // Made-up addresses are enough, since the registry stores and compares the pointers but does
    // not dereference them.
    auto *c = reinterpret_cast<CodeEditParser *>(0x10), *cpp = reinterpret_cast<CodeEditParser *>(0x20);
    registerLanguageParser({"CPP", "h"}, {"Makefile"}, "C", c);
    EXPECT_EQ(parserForSuffix("cpp"), c) << "suffixes are lower-cased";
    registerLanguageParser({"cpp"}, {}, "C++", cpp);
    EXPECT_EQ(parserForSuffix("cpp"), cpp);
    EXPECT_EQ(parserForSuffix("h"), c) << "only that suffix changed hands";
    EXPECT_EQ(parserForFileName("Makefile"), c);
    EXPECT_EQ(parserForName("C++"), cpp);
    // Registering the same parser again adds a suffix but must not lengthen the list.
    registerLanguageParser({"hpp"}, {}, "C++", cpp);
    EXPECT_EQ(languageParsers().size(), 2) << "no parser twice";
}
