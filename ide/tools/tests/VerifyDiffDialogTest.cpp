// The verify comparison: sections as hexadecimal dump lines (one header for consecutive sections of
// one name, an empty one for a nameless section after a named one, a short last line), shown row for row with the tool bar's steps.
#include <ide/tools/VerifyDiffDialog.h>

#include <base/loadfile/LoadFileSections.h>
#include <base/loadfile/StandardLoadFileSection.h>
#include <gui/textlog/SimpleTextDiffWidget.h>
#include <gui/textlog/TextView.h>

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {
// A section over the bytes, which must outlive it: the section keeps a pointer to them.
void addSection(LoadFileSections &sections, const char *name, uint64_t address, const QByteArray &bytes)
{
    sections.add(new StandardLoadFileSection(name, address, uint32_t(bytes.size()),
                                             reinterpret_cast<const unsigned char *>(bytes.constData())));
}
} // namespace

TEST(VerifyDiffDialogTest, SectionsBecomeDumpLinesWithAHeaderPerNameRun)
{
    const QByteArray text = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011"), more = QByteArray::fromHex("ff"),
                     nameless = QByteArray::fromHex("aa"), data = QByteArray::fromHex("5a");
    LoadFileSections sections;
    addSection(sections, ".text", 0x100, text);
    addSection(sections, ".text", 0x200, more);
    addSection(sections, "", 0x300, nameless);
    addSection(sections, ".data", 0x20000000, data);
    QStringList lines;
    hexDumpSections(sections, 8, lines);
    EXPECT_EQ(lines, (QStringList{"\33[1m.text\33[0m", "00000100: 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
                                  "00000110: 10 11", "00000200: FF", "\33[1m\33[0m", "00000300: AA", "\33[1m.data\33[0m",
                                  "20000000: 5A"}));
    QStringList narrow;
    hexDumpSections(sections, 4, narrow);
    EXPECT_EQ(narrow.value(1).left(5), "0100:");
}

TEST(VerifyDiffDialogTest, TheToolBarStepsThroughTheDifferingRows)
{
    const QByteArray image(48, '\x11');
    QByteArray readBack = image;
    readBack[20] = '\x22';
    readBack[40] = '\x33';
    LoadFileSections file, target;
    addSection(file, "RAM", 0x20000000, image);
    addSection(target, "RAM", 0x20000000, readBack);
    VerifyDiffDialog dialog("image.hex", file, "Simulator - ARM", target, 8);
    EXPECT_EQ(dialog.differentRows(), (std::vector<int>{2, 3}));
    EXPECT_EQ(dialog.pane(0)->objectName(), "simple-text-diff-widget-left-view");
    QStringList steps, tips;
    auto *bar = dialog.findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isMovable());
    for (QAction *action : bar->actions())
        steps << action->text(), tips << action->statusTip();
    EXPECT_EQ(steps, (QStringList{"&Next Difference", "&Previous Difference"}));
    EXPECT_EQ(tips, (QStringList{"Display the next difference.", "Display the previous difference."}));

    dialog.show();
    QApplication::processEvents();
    // The first difference is shown at once; Next goes on, Previous comes back.
    EXPECT_EQ(dialog.pane(0)->selectionStart().y(), 2);
    bar->actions().at(0)->trigger();
    EXPECT_EQ(dialog.pane(1)->selectionStart().y(), 3);
    bar->actions().at(1)->trigger();
    EXPECT_EQ(dialog.pane(1)->selectionStart().y(), 2);
}
