// An editor over a file's disassembly: locked, numbered by address, and locating addresses through
// its line map.
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <documents/CodeEditDocument.h>

#include <QIcon>

#include <gtest/gtest.h>

TEST(FileDisassemblyCodeEdit, LockedListingLocatesInstructionStarts)
{
    auto *map = new DisassemblyLineMap;
    // Listing lines count from 1.
    map->addLine(2, 0x1000, 4);
    map->addLine(3, 0x1004, 2);
    map->addLine(5, 0x1010, 4);
    map->sort();
    // The installed theme, as the IDE finds it on the desktop.
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("breeze"));
    FileDisassemblyCodeEdit edit(nullptr, "/build/app.elf", map, {});
    EXPECT_EQ(edit.windowIcon().name(), "debug-step-instruction");
    EXPECT_FALSE(edit.canCheckSyntax());
    edit.setLines({"<main>:", "    0x1000  push {r4}", "    0x1004  nop", "x = 1;", "    0x1010  bx lr"});
    EXPECT_EQ(edit.readOnly, Edit::LockedReadOnly);
    EXPECT_FALSE(edit.canEdit());
    EXPECT_EQ(edit.lineNumberMode, CodeEdit::AddressNumbers);
    edit.readSettings();
    EXPECT_EQ(edit.lineNumberMode, CodeEdit::AddressNumbers) << "the setting no longer applies";
    EXPECT_EQ(edit.fileName, "/build/app.elf");
    EXPECT_FALSE(edit.textDocument().isNamed());

    edit.locateAddress(0x1004);
    EXPECT_EQ(edit.locatedLine(), 2);
    EXPECT_EQ(edit.caret.line, 2);
    edit.locateAddress(0x1008);
    EXPECT_EQ(edit.locatedLine(), 2) << "an address between two entries changes nothing";
    edit.locateAddress(0x1010);
    EXPECT_EQ(edit.locatedLine(), 4);
    EXPECT_EQ(edit.text().split(QLatin1Char('\n')).value(edit.caret.line), "    0x1010  bx lr");
}
