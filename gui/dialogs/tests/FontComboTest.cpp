// The font combo: fixed-pitch families only, the recent section at the top, activation and its
// signals, keyboard preview in the drop-down list and choosing another font.
#include <gui/dialogs/FontCombo.h>
#include <gui/dialogs/FontDialog.h>
#include <gui/dialogs/FontListItem.h>
#include <gui/q3/Q3ListBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

// Reads from the top and stops at the first row that is not recent, so a recent row further down
// would be missing from the result.
QStringList recentItems(const FontCombo &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count() && combo.fontItem(i)->isRecent(); ++i)
        items << combo.text(i);
    return items;
}

} // namespace

TEST(FontCombo, FixedPitchFamiliesAndRecentSection)
{
    FontCombo combo(nullptr, "editor-font");
    QFontDatabase database;
    // Needs at least one fixed-pitch family installed; an empty list would let the loop below pass
    // without checking a thing.
    ASSERT_GT(combo.count(), 0);
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_TRUE(database.isFixedPitch(combo.text(i))) << qPrintable(combo.text(i));
    EXPECT_TRUE(combo.editable());
    EXPECT_EQ(combo.sizeLimit(), 12);
    EXPECT_EQ(combo.insertionPolicy(), Q3ComboBox::NoInsertion);
    EXPECT_TRUE(combo.autoCompletion());
    EXPECT_EQ(combo.listBox()->width(), 270);
    EXPECT_EQ(combo.fontItem(0)->height(combo.listBox()), 20);

    const QStringList families{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
    // Invented names make the order of the rows predictable, whatever fonts the machine has.
    combo.setFonts(families);
    ASSERT_EQ(combo.count(), 8);
    QSignalSpy fonts(&combo, &FontCombo::fontSelected);
    QSignalSpy names(&combo, &FontCombo::familySelected);
    // The families are the last eight rows, and each activation may add a recent row above them,
    // so the index is taken from the end. For F2 the count is 9 and the index 9 - 8 + 1 = 2, after
    // one recent row and F1.
    for (int i = 0; i < 7; ++i)
        combo.fontActivated(combo.count() - 8 + i);
    EXPECT_EQ(combo.recentFonts(), (QStringList{"F7", "F6", "F5", "F4", "F3", "F2"})) << "the last six, newest first";
    EXPECT_EQ(recentItems(combo), combo.recentFonts());
    // Six recent rows take the indexes 0 to 5, so the separator belongs to 5 and the full list
    // starts at 6.
    EXPECT_TRUE(combo.fontItem(5)->hasSeparator());
    EXPECT_FALSE(combo.fontItem(4)->hasSeparator());
    EXPECT_FALSE(combo.fontItem(6)->isRecent());
    EXPECT_EQ(combo.count(), 8 + 6);
    ASSERT_EQ(names.count(), 7);
    EXPECT_EQ(names.last().at(0).toString(), "F7");
    EXPECT_EQ(fonts.last().at(0).value<QFont>().family(), "F7");

    // Index 3 counts within F7, F6, F5, F4. The section keeps its six rows, the family moves to
    // the top, and the current item follows it to 0.
    combo.fontActivated(3); // F4, already recent
    EXPECT_EQ(combo.recentFonts(), (QStringList{"F4", "F7", "F6", "F5", "F3", "F2"})) << "moved up, not doubled";
    EXPECT_EQ(combo.currentItem(), 0);
    EXPECT_EQ(combo.currentText(), "F4");
    EXPECT_EQ(combo.count(), 8 + 6);
    combo.fontActivated(QStringLiteral("F8"));
    EXPECT_EQ(combo.recentFonts().first(), "F4") << "activation by text does nothing";

    // The given order is kept as it is: the first name is the top row, and the section shrinks
    // from six rows to two.
    combo.setRecentFonts({"F8", "F1"});
    EXPECT_EQ(recentItems(combo), (QStringList{"F8", "F1"}));
    EXPECT_EQ(combo.property("recentFonts").toStringList(), (QStringList{"F8", "F1"}));
    combo.setFonts({"G1"});
    EXPECT_EQ(combo.count(), 1) << "new families replace the list, recent ones included";
}

// The edit line shows a highlighted family only if a key in the list caused the highlight. The
// second half runs the font dialog twice, once cancelled and once accepted.
TEST(FontCombo, KeysPreviewAndOtherFont)
{
    MemoryEnvironmentStore store;
    FontCombo combo({"Alpha Mono", "Beta Mono", "Gamma Mono"}, nullptr, nullptr);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.setEditText("typed");
    // Called directly, with no key event before it, just as a highlight by the mouse would arrive.
    combo.fontHighlighted(1);
    EXPECT_EQ(combo.lineEdit()->text(), "typed") << "a mouse highlight shows nothing";
    combo.popup();
    ASSERT_TRUE(combo.isPopupVisible());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The event goes to the list box itself, where the combo notices the key before the highlight
    // moves from Alpha Mono to Beta Mono.
    QApplication::sendEvent(combo.listBox(), &down);
    EXPECT_EQ(combo.lineEdit()->text(), "Beta Mono") << "a key in the list previews the family it moves to";
    EXPECT_FALSE(combo.keyNavigation()) << "used once";
    // An event that is not a key press comes in between, so the highlight of row 2 that follows
    // must leave the line alone.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(combo.listBox()->viewport(), &move);
    combo.fontHighlighted(2);
    EXPECT_EQ(combo.lineEdit()->text(), "Beta Mono") << "any other event ends the key navigation";
    combo.hidePopup();

    // An installed family is used, so that the font dialog can return the same name when it is
    // accepted unchanged.
    const QString family = QFontDatabase().families().value(0);
    combo.setSelectedFont(QFont(family, 10));
    QSignalSpy names(&combo, &FontCombo::familySelected);
    // Queued beforehand, because chooseOtherFont blocks in the dialog; the shot fires inside the
    // dialog's event loop.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the toolkit's own font dialog";
        dialog->reject();
    });
    combo.chooseOtherFont();
    EXPECT_EQ(names.count(), 0) << "cancelled: nothing reported";
    EXPECT_EQ(combo.selectedFont().family(), family);
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->accept();
    });
    // Accepting reports the family once and puts it at the top of the recent section, as
    // activating a row does.
    combo.chooseOtherFont();
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(combo.recentFonts().first(), combo.selectedFont().family());
}

// Compares pixels of the open list. The rows are 20 high: 0 is Plain and 1 the installed family,
// both recent, followed by the full list with the family in 2 and Plain in 3.
TEST(FontCombo, ListPaintsSamplesAndClosesTheRecentSection)
{
    const QStringList fixed = QFontDatabase().families();
    // A family whose sample differs from the list's own face.
    QString family;
    // The resolved faces are compared, not the requested names, since a missing font may be
    // replaced by another. Without a differing face the sample could not be told from ordinary
    // list text.
    for (const QString &f : fixed)
        if (QFontInfo(QFont(f)).family() != QFontInfo(QFont()).family() && !f.contains("Symbol")) {
            family = f;
            break;
        }
    if (family.isEmpty())
        GTEST_SKIP() << "only one font family installed";
    FontCombo combo({family, "Plain"}, nullptr, "font-combo");
    combo.setRecentFonts({"Plain", family});
    combo.resize(150, combo.sizeHint().height());
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    // Makes the last row current, so that none of the pixels checked below lies in the current
    // row.
    combo.setCurrentItem(3);
    combo.popup();
    QWidget *viewport = combo.listBox()->viewport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewport));
    saveWindowScreenshot(combo.listBox());
    const QImage shown = viewport->grab().toImage();
    const QRgb mid = combo.listBox()->palette().color(QPalette::Mid).rgb();
    const QRgb base = combo.listBox()->palette().color(QPalette::Base).rgb();
    ASSERT_EQ(combo.listBox()->visibleHeight(), 4 * 20) << "the drop-down shows whole rows";
    EXPECT_EQ(combo.listBox()->width(), 270) << "wider than the combo";
    EXPECT_EQ(combo.listBox()->window()->width(), 272);
    // Close to the right edge, where the separator lines are looked for.
    const int x = viewport->width() - 5;
    // Row 1 starts at 20, so its lines are at 37 and 39 with the background at 38. The bottom
    // pixels of rows 0 and 2, at 19 and 59, must stay background.
    EXPECT_EQ(shown.pixel(x, 20 + 17), mid) << "double line under the last recent family";
    EXPECT_EQ(shown.pixel(x, 20 + 19), mid);
    EXPECT_EQ(shown.pixel(x, 20 + 18), base);
    EXPECT_EQ(shown.pixel(x, 19), base) << "only the last recent family is marked";
    EXPECT_EQ(shown.pixel(x, 40 + 19), base);

    // Row 1 shows the family's sample in its own face, which the stored preview flag and symbol list
    // leave as it is.
    const auto row = [&](int top) {
        // The sample starts after the family name, which is measured in the list's font, plus 13
        // pixels. The strip is 17 high and so ends just above the separator lines.
        const int sampleLeft = QFontMetrics(combo.listBox()->font()).horizontalAdvance(family) + 13;
        return viewport->grab(QRect(sampleLeft, top, 60, 17)).toImage();
    };
    // Taken before the two settings change, to be compared with the same strip after the repaint.
    const QImage own = row(20);
    combo.setPreview(false);
    combo.setSymbolFonts({family});
    viewport->repaint();
    EXPECT_EQ(row(20), own);
    combo.hidePopup();
}

// Whether a family is a symbol font is found out when font() is first asked for, so isSymbol()
// gives false before that call. The order of the checks in the loop depends on it. Case counts
// too: "OpenSymbol" is one, "symbol" is not.
TEST(FontListItem, SymbolFamiliesAndSampleFont)
{
    const struct {
        const char *family;
        bool symbol;
    } cases[] = {{"Wingdings 2", true}, {"OpenSymbol", true}, {"Almanac MT", true}, {"Giddyup Thangs", true},
                 {"symbol", false}, {"DejaVu Sans", false}};
    for (const auto &c : cases) {
        // With no list given the item stands alone, so its font and text must work without an
        // owner.
        FontListItem item(c.family, nullptr);
        EXPECT_FALSE(item.isSymbol()) << "decided with the sample font";
        EXPECT_EQ(item.font().family(), c.family);
        EXPECT_EQ(item.font().pointSize(), 12);
        EXPECT_EQ(item.isSymbol(), c.symbol) << c.family;
        EXPECT_EQ(item.text(), c.family);
        EXPECT_EQ(item.listBox(), nullptr);
    }
    FontCombo combo({}, nullptr, nullptr);
    // The constructor does the inserting itself; no further call is needed to take the empty combo
    // from 0 rows to 1.
    new FontListItem("Added", &combo);
    EXPECT_EQ(combo.count(), 1) << "appended to the combo's list";
}
