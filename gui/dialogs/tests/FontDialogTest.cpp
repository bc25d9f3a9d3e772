// The font dialog: its columns and initial selection, fixed-pitch families only, the fallback
// order of a missing family, the size pick, and the modal chooser's result.
#include <gui/dialogs/FontDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3GridLayout.h>
#include <gui/q3/Q3HGroupBox.h>
#include <gui/q3/Q3VGroupBox.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

// A dialog over given family and size lists, so that the selection rules meet known names.
class ListedFonts : public FontDialog
{
public:
    // Virtual calls made while the base constructor runs reach FontDialog's own versions, not the
    // overrides below. The families are therefore set in the body, when `sizes` is already filled
    // and a refill reads the given list.
    ListedFonts(const QStringList &families, const QStringList &sizes)
        : FontDialog(false, nullptr, "fonts", true), sizes(sizes)
    {
        setFamilies(families);
    }
    QStringList sizes;

protected:
    // Three fixed names stand in for the styles of a real family, so a test can name "Bold" or
    // "Italic" whatever fonts the machine has.
    void updateStyles() override
    {
        // A refill replaces the entries; without the clear each further call would append the same
        // three names again.
        styleList()->clear();
        styleList()->insertStringList({"Normal", "Bold", "Italic"});
    }
    // Entries keep the order of `sizes`, and no entry is selected here: which size becomes current
    // is left to the base class, and that choice is what the tests check.
    void updateSizes() override
    {
        sizeList()->clear();
        for (const QString &size : sizes)
            sizeList()->insertItem(size);
    }
};

} // namespace

TEST(FontDialog, ColumnsAndModalResult)
{
    // Declared before the dialog, so it is destroyed after it.
    MemoryEnvironmentStore store;
    const QStringList families = QFontDatabase().families();
    // The checks on item 0 and on the first family's styles mean nothing on a machine without
    // fonts, so the test stops here.
    ASSERT_FALSE(families.isEmpty());
    FontDialog dialog(false, nullptr, "fonts", true);
    EXPECT_EQ(int(dialog.familyList()->count()), families.size());
    EXPECT_EQ(dialog.familyList()->currentItem(), 0);
    EXPECT_GT(dialog.styleList()->count(), 0u) << "the first family's styles are offered at once";
    EXPECT_GT(dialog.sizeList()->count(), 0u);
    EXPECT_EQ(dialog.familyList()->objectName(), "font-dialog-family-list-box:flat");
    EXPECT_GT(dialog.scriptCombo()->count(), 10);
    EXPECT_EQ(dialog.scriptCombo()->itemText(0), QFontDatabase::writingSystemName(QFontDatabase::Any));
    ASSERT_EQ(dialog.buttonCount(), 2);
    EXPECT_EQ(dialog.buttonAt(0)->width(), 80);
    EXPECT_TRUE(dialog.buttonAt(0)->isDefault());
    EXPECT_TRUE(dialog.isSizeGripEnabled());

    // The spy starts after the dialog has filled itself, so it records only what the following
    // steps cause.
    QSignalSpy highlighted(&dialog, &FontDialog::fontHighlighted);
    QTest::mouseClick(dialog.underlineBox(), Qt::LeftButton);
    // At least one signal is asked for rather than exactly one; the assertion also guards
    // `last()`, which needs a non-empty list.
    ASSERT_GE(highlighted.count(), 1);
    EXPECT_TRUE(highlighted.last().at(0).value<QFont>().underline());
    EXPECT_TRUE(dialog.sampleEdit()->font().underline()) << "the sample follows";
    // A known size goes in first, so that the unreadable text after it has something to leave
    // unchanged: 15 stays 15.
    dialog.sizeEdit()->setText("15");
    dialog.sizeEdit()->setText("not a size");
    EXPECT_EQ(dialog.composedFont().pointSize(), 15) << "a text that is no number leaves the size";
    // Zero does parse as a number but is no usable point size, so the composed font gets 12,
    // neither 0 nor the earlier 15.
    dialog.sizeEdit()->setText("0");
    EXPECT_EQ(dialog.composedFont().pointSize(), 12);
    EXPECT_EQ(dialog.sampleEdit()->font().pointSize(), 12);
    // This size stays in the edit until the dialog is accepted, and comes back as the 17 in the
    // `fontSelected` check at the end.
    dialog.sizeEdit()->setText("17");
    EXPECT_EQ(dialog.composedFont().pointSize(), 17);

    dialog.show();
    // Positions are compared below, and they are settled only once the window is shown and laid
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveWindowScreenshot(&dialog);
    // The Qt 3 boxes line up their own children: the effects one under the other, the sample alone.
    auto *effects = dynamic_cast<Q3VGroupBox *>(dialog.underlineBox()->parentWidget());
    // A null result means the check box sits in some other kind of parent; the layout calls below
    // would then dereference null.
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->layout()->indexOf(dialog.strikeOutBox()), 0);
    EXPECT_EQ(effects->layout()->indexOf(dialog.underlineBox()), 1);
    EXPECT_LT(dialog.strikeOutBox()->y(), dialog.underlineBox()->y());
    auto *sample = dynamic_cast<Q3HGroupBox *>(dialog.sampleEdit()->parentWidget());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->objectName(), "sample text");
    EXPECT_EQ(sample->layout()->indexOf(dialog.sampleEdit()), 0);
    // The grid belongs to the widget that holds the group boxes, hence the step from the effects
    // box to its parent.
    auto *grid = dynamic_cast<Q3GridLayout *>(effects->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->contentsMargins(), QMargins(12, 12, 12, 12));
    EXPECT_EQ(grid->spacing(), 0);
    QSignalSpy selected(&dialog, &FontDialog::fontSelected);
    // `exec()` blocks, so the click is queued beforehand and runs inside the dialog's own event
    // loop.
    QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.buttonAt(0), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // One click on OK must announce the font once; the assertion also protects the `at(0)` that
    // follows.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<QFont>().pointSize(), 17);
}

TEST(FontDialog, FixedPitchOnlyListsNoProportionalFamily)
{
    FontDialog dialog(true, nullptr, nullptr, true);
    for (uint i = 0; i < dialog.familyList()->count(); ++i) {
        const QString family = dialog.familyList()->text(int(i));
        // QFontInfo describes the font the system really matched, not the one asked for, so a
        // family passes only if its resolved font is fixed-pitch.
        EXPECT_TRUE(QFontInfo(QFont(family)).fixedPitch()) << qPrintable(family);
    }
    FontDialog all(false, nullptr, nullptr, true);
    // A strict comparison, so it needs at least one proportional family among the installed fonts.
    EXPECT_LT(dialog.familyList()->count(), all.familyList()->count()) << "the proportional ones are left out";
}

TEST(FontDialog, ParsedNamesAndSizePick)
{
    QString foundry, family;
    // A foundry in square brackets is cut off together with the space before it: "Helvetica
    // [Adobe]" gives "Adobe" and "Helvetica".
    FontDialog::parseFontName("Helvetica [Adobe]", foundry, family);
    EXPECT_EQ(foundry, "Adobe");
    EXPECT_EQ(family, "Helvetica");
    // Without brackets the part before the hyphen is the foundry; the space inside "Nimbus Sans"
    // stays in the family.
    FontDialog::parseFontName("urw-Nimbus Sans", foundry, family);
    EXPECT_EQ(foundry, "urw");
    EXPECT_EQ(family, "Nimbus Sans");
    // The same two strings are reused on purpose: the foundry still holds "urw" from the call
    // before and must come back empty.
    FontDialog::parseFontName("Courier", foundry, family);
    EXPECT_EQ(foundry, "");
    EXPECT_EQ(family, "Courier");

    FontDialog dialog(false, nullptr, nullptr, true);
    // The first installed family is used because the dialog's own list is sure to offer it.
    QFont thirteen = QFontDatabase().families().value(0);
    thirteen.setPointSize(13);
    thirteen.setStrikeOut(true);
    dialog.setInitialFont(thirteen);
    EXPECT_EQ(dialog.familyList()->currentText(), thirteen.family());
    EXPECT_EQ(dialog.sizeEdit()->text(), "13");
    EXPECT_TRUE(dialog.strikeOutBox()->isChecked());

    // There is no 13 between 12 and 14, which makes the pick visible in the checks below.
    const QStringList sizes{"8", "9", "10", "11", "12", "14", "16"};
    ListedFonts listed({"Alpha", "Beta"}, sizes);
    QFont beta("Beta", 13);
    // The list takes the first size not below 13, which is 14, while the edit keeps the exact 13
    // that was asked for.
    listed.setInitialFont(beta);
    EXPECT_EQ(listed.familyList()->currentText(), "Beta");
    EXPECT_EQ(listed.sizeList()->currentText(), "14");
    EXPECT_EQ(listed.sizeEdit()->text(), "13");
    EXPECT_EQ(listed.familyList()->count(), 2u) << "the blank helper item is gone";
    // No entry reaches 40, so the search ends on the last one, 16.
    listed.setInitialFont(QFont("Beta", 40));
    EXPECT_EQ(listed.sizeList()->currentText(), "16") << "the last size when none is large enough";

    // Another style refills the sizes and keeps the nearest one not smaller than the size before.
    listed.sizeEdit()->setText("13");
    // The size to keep is read from the edit. Bold refills the list, 13 leads to 14, and here the
    // edit follows the list, unlike after `setInitialFont`.
    listed.styleHighlighted("Bold");
    EXPECT_EQ(listed.sizeList()->currentText(), "14");
    EXPECT_EQ(listed.sizeEdit()->text(), "14");
    // The same path with a size above all entries: 40 finds nothing large enough, so list and edit
    // both end at 16.
    listed.sizeEdit()->setText("40");
    listed.styleHighlighted("Italic");
    EXPECT_EQ(listed.sizeList()->currentText(), "16");
    EXPECT_EQ(listed.sizeEdit()->text(), "16");
}

TEST(FontDialog, ArrowKeysInAnEditMoveItsList)
{
    const QStringList sizes{"8", "9", "10", "11", "12", "14", "16"};
    ListedFonts listed({"Alpha", "Beta"}, sizes);
    // 9 is in the list and has a neighbour on either side, so Down and Up both have somewhere to
    // go.
    listed.setInitialFont(QFont("Beta", 9));
    ASSERT_EQ(listed.sizeList()->currentText(), "9");
    listed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&listed));
    // The keys go to the edit, not to the list; the checks show that the list moves and its new
    // entry is written back to the edit.
    listed.sizeEdit()->setFocus();
    QTest::keyClick(listed.sizeEdit(), Qt::Key_Down);
    EXPECT_EQ(listed.sizeList()->currentText(), "10");
    EXPECT_EQ(listed.sizeEdit()->text(), "10");
    QTest::keyClick(listed.sizeEdit(), Qt::Key_Up);
    EXPECT_EQ(listed.sizeList()->currentText(), "9");
    // A digit is ordinary input for the edit, so the list must stay at 9 even though the text
    // changes.
    QTest::keyClick(listed.sizeEdit(), Qt::Key_1);
    EXPECT_EQ(listed.sizeList()->currentText(), "9") << "other keys edit the text";
    saveWindowScreenshot(&listed);
}

TEST(FontDialog, MissingFamilyFallsBackInOrder)
{
    // The two fallback names are asked from QFont, because they depend on the platform.
    const QFont missing("Missing Family");
    const QString lastResort = missing.lastResortFamily();
    const QString fallback = missing.defaultFamily();
    const QStringList sizes{"10"};
    {
        // The last-resort family stands in the middle, so picking it cannot be confused with
        // falling back to the first or the last entry.
        ListedFonts dialog({"Alpha", lastResort, "Omega"}, sizes);
        dialog.setInitialFont(missing);
        EXPECT_EQ(dialog.familyList()->currentText(), lastResort);
    }
    // Where the platform gives one name for both, there is no preference between them to test.
    if (lastResort != fallback) {
        // Both orders are tried to show that rank decides, not position in the list.
        for (const QStringList &order : {QStringList{lastResort, fallback}, QStringList{fallback, lastResort}}) {
            ListedFonts dialog(QStringList{"Alpha"} + order, sizes);
            dialog.setInitialFont(missing);
            EXPECT_EQ(dialog.familyList()->currentText(), fallback) << "the default family wins in either order";
        }
    }
    // Both fallback families come earlier in this list, yet the entry whose family part equals the
    // wanted name beats them.
    ListedFonts foundry({lastResort, fallback, "Acme-Missing Family", "Zeta"}, sizes);
    foundry.setInitialFont(missing);
    EXPECT_EQ(foundry.familyList()->currentText(), "Acme-Missing Family") << "the same name from another foundry";
    // An exact name wins over the same name with a foundry, even though it comes second.
    ListedFonts exact({"Acme-Missing Family", "Missing Family"}, sizes);
    exact.setInitialFont(missing);
    EXPECT_EQ(exact.familyList()->currentText(), "Missing Family");
    ListedFonts none({"Alpha", "Beta"}, sizes);
    none.setInitialFont(missing);
    EXPECT_EQ(none.familyList()->currentText(), "Alpha") << "the first family when nothing fits";
}

TEST(FontDialog, CancelReturnsTheInitialFont)
{
    MemoryEnvironmentStore store;
    QFont initial(QFontDatabase().families().value(0), 11);
    // Starts as true, so the false checked below must have been written by `getFont`.
    bool ok = true;
    // `getFont` builds its dialog itself and blocks, so the lambda can only find it as the active
    // modal widget once the loop runs.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Select Font");
        QTest::mouseClick(dialog->buttonAt(1), Qt::LeftButton);
    });
    // Cancel hands back the caller's font unchanged and reports false through `ok`.
    EXPECT_EQ(FontDialog::getFont(&ok, initial, false, nullptr), initial);
    EXPECT_FALSE(ok);
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->sizeEdit()->setText("21");
        QTest::mouseClick(dialog->buttonAt(0), Qt::LeftButton);
    });
    // The `ok` pointer may be null. The result has 21, typed into the edit, instead of the initial
    // 11.
    const QFont chosen = FontDialog::getFont(nullptr, initial, false, nullptr);
    EXPECT_EQ(chosen.pointSize(), 21);
}

TEST(FontDialog, WithoutAnInitialFontTheFirstEntriesStayChosen)
{
    MemoryEnvironmentStore store;
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->familyList()->currentItem(), 0);
        EXPECT_EQ(dialog->sizeList()->currentItem(), 0) << "no initial size is sought";
        QTest::mouseClick(dialog->buttonAt(1), Qt::LeftButton);
    });
    bool ok = true;
    // This overload takes no initial font, so cancelling has none to give back and returns a
    // default-built QFont.
    EXPECT_EQ(FontDialog::getFont(&ok, false, nullptr), QFont());
    EXPECT_FALSE(ok);
}
