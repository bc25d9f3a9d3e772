// An editor over a file's disassembly: locked, numbered by address, and locating addresses through
// its line map.
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <documents/CodeEditDocument.h>
#include <input/CodeEditHost.h>

#include <view/CodeEditView.h>
#include <WindowScreenshot.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>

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
    EXPECT_TRUE(edit.isEditorKind(2));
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
    EXPECT_EQ(edit.caretLine, 2);
    edit.locateAddress(0x1008);
    EXPECT_EQ(edit.locatedLine(), 2) << "an address between two entries changes nothing";
    edit.locateAddress(0x1010);
    EXPECT_EQ(edit.locatedLine(), 4);
    EXPECT_EQ(edit.text().split(QLatin1Char('\n')).value(edit.caretLine), "    0x1010  bx lr");
    edit.setLocatedLine(0);
    EXPECT_EQ(edit.locatedLine(), -1) << "cleared as in any editor";
}

namespace {
// A file view that counts its listings; the listing maps one instruction unless told to map none.
class CountingDisassemblyEdit : public FileDisassemblyCodeEdit
{
public:
    explicit CountingDisassemblyEdit(const QString &file) : FileDisassemblyCodeEdit(nullptr, file, nullptr, {}) {}
    bool generateListing() override
    {
        ++listings;
        auto listed = std::make_unique<DisassemblyLineMap>();
        if (mapsInstructions)
            listed->addLine(1, 0x1000, 2);
        setLineMap(std::move(listed));
        setLines({QStringLiteral("    0x1000  nop")});
        return succeeds;
    }
    int listings = 0;
    bool mapsInstructions = true, succeeds = true;
};
} // namespace

TEST(FileDisassemblyCodeEdit, OpeningListsTheFileAgainOnlyWhenItChanged)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("app.elf");
    const auto write = [&](const QDateTime &time) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("\x7f" "ELF");
        out.close();
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        ASSERT_TRUE(out.setFileTime(time, QFileDevice::FileModificationTime));
    };
    const QDateTime built = QDateTime::currentDateTime().addSecs(-60);
    write(built);
    CountingDisassemblyEdit edit(folder.filePath("other.elf"));
    EXPECT_TRUE(edit.load(Path(file)));
    EXPECT_EQ(edit.fileName, file);
    EXPECT_EQ(edit.listings, 1);
    EXPECT_EQ(edit.modificationTime, built);
    EXPECT_EQ(edit.lineNumberMode, CodeEdit::AddressNumbers);
    EXPECT_TRUE(edit.load(Path(file)));
    EXPECT_EQ(edit.listings, 1) << "an unchanged file keeps its listing";

    // A rebuilt file is listed again; a listing without instructions has no line numbers.
    edit.mapsInstructions = false;
    write(built.addSecs(30));
    EXPECT_TRUE(edit.load(Path(file)));
    EXPECT_EQ(edit.listings, 2);
    EXPECT_EQ(edit.lineNumberMode, CodeEdit::NoNumbers);

    // A failed listing keeps the old time, so the next open tries again; a missing file lists nothing.
    edit.succeeds = false;
    write(built.addSecs(45));
    EXPECT_FALSE(edit.refresh());
    EXPECT_EQ(edit.modificationTime, built.addSecs(30));
    QFile::remove(file);
    EXPECT_TRUE(edit.load(Path(file)));
    EXPECT_EQ(edit.listings, 3);
}

namespace {
// A breakpoints window that knows one disabled trace breakpoint, at an address, and answers any
// source line it is asked for.
class AddressBreakpoints : public CodeEditHost
{
public:
    AddressBreakpoints() { CodeEditHost::install(this); }
    ~AddressBreakpoints() override { CodeEditHost::install(nullptr); }
    int addressBreakpointState(uint64_t address, bool &trace) override
    {
        trace = address == 0x1004;
        return address == 0x1004 ? 2 : 0;
    }
    int lineBreakpointState(const CodeEdit &, int line, bool &) override
    {
        askedLines << line;
        return 1;
    }
    void setLineBreakpointState(CodeEdit &, int line, int) override { askedLines << line; }
    void setAddressBreakpointState(uint64_t address, int state) override { placed << qMakePair(address, state); }
    QList<int> askedLines;
    QList<QPair<uint64_t, int>> placed;
};

// A listing of a label and two instructions, at 0x1000 and 0x1004.
std::unique_ptr<FileDisassemblyCodeEdit> listingOfMain()
{
    auto *map = new DisassemblyLineMap;
    map->addLine(2, 0x1000, 4);
    map->addLine(3, 0x1004, 2);
    map->sort();
    auto edit = std::make_unique<FileDisassemblyCodeEdit>(nullptr, "/build/app.elf", map, Qt::WindowFlags());
    edit->setLines({"<main>:", "    0x1000  push {r4}", "    0x1004  nop"});
    return edit;
}
} // namespace

TEST(FileDisassemblyCodeEdit, MarginMarkersComeFromTheBreakpointsOfTheLinesAddresses)
{
    AddressBreakpoints breakpoints;
    const auto edit = listingOfMain();
    bool trace = true;
    EXPECT_EQ(edit->breakpointState(0, nullptr, trace), 0) << "a label has no address";
    EXPECT_FALSE(trace);
    EXPECT_EQ(edit->breakpointState(1, nullptr, trace), 0);
    EXPECT_EQ(edit->breakpointState(2, nullptr, trace), 2);
    EXPECT_TRUE(trace);
    EXPECT_TRUE(breakpoints.askedLines.isEmpty()) << "a listing's lines are no lines of a source file";

    // A source editor asks for its file's line counted from 1.
    CodeEdit source(nullptr, {}, 0, false);
    EXPECT_EQ(source.breakpointState(4, nullptr, trace), 1);
    EXPECT_EQ(breakpoints.askedLines, QList<int>{5});
}

TEST(FileDisassemblyCodeEdit, AMarginClickSetsTheBreakpointOfTheLinesAddress)
{
    AddressBreakpoints breakpoints;
    const auto edit = listingOfMain();
    edit->resize(400, 10 * edit->lineHeight);
    edit->show();
    QApplication::processEvents();
    ASSERT_GT(edit->iconGutterWidth, 0);
    const auto onRow = [&](int row) { return QPoint(edit->iconGutterWidth / 2, row * edit->lineHeight + edit->lineHeight / 2); };
    QTest::mouseClick(edit->view(0), Qt::LeftButton, Qt::NoModifier, onRow(1));
    // Ctrl enables the disabled breakpoint of the next line.
    QTest::mouseClick(edit->view(0), Qt::LeftButton, Qt::ControlModifier, onRow(2));
    QTest::mouseClick(edit->view(0), Qt::LeftButton, Qt::NoModifier, onRow(0));
    EXPECT_EQ(breakpoints.placed, (QList<QPair<uint64_t, int>>{{0x1000, 1}, {0x1004, 1}})) << "a label places none";
    EXPECT_TRUE(breakpoints.askedLines.isEmpty()) << "no breakpoint on a line of the object file";
    saveWindowScreenshot(edit.get());
}
