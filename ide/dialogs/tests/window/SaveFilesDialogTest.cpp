// The save-changes question lists the items in order and answers 1 (save), 2 (discard) or 0
// (cancel); Ctrl+Return saves; it is at least 90 average characters wide, never wider than half
// the screen.
#include <ide/dialogs/CorvelSaveFilesDialog.h>

#include <WindowScreenshot.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/MessageBoxShield.h>
#include <gui/labels/MessageBoxTitleLabel.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {
// The text is compared exactly, so the mnemonic ampersand belongs in the name: "&Yes" finds the
// button and "Yes" does not. Without a match the result is null, which the callers dereference
// unchecked.
QPushButton *buttonNamed(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Runs the dialog modally and answers it from inside its loop, once it is the active window; an
// answer that does not end the dialog gives -1.
int runAnswering(CorvelSaveFilesDialog &dialog, const std::function<void()> &answer)
{
    // The zero timer cannot fire before exec() below runs its event loop. Capturing by reference
    // holds because exec() keeps this frame alive until the dialog ends.
    QTimer::singleShot(0, &dialog, [&] {
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        answer();
        // An answer that ended the dialog has already hidden it, so its result is kept. Otherwise
        // this call is what makes exec() return, and without it the test would hang.
        if (dialog.isVisible())
            dialog.done(-1);
    });
    return dialog.exec();
}
} // namespace

TEST(CorvelSaveFilesDialog, ListsTheItemsAndAnswersByButton)
{
    const QStringList items{"/work/b.c", "/work/a.c"};
    struct Case {
        const char *name;
        std::function<void(CorvelSaveFilesDialog &)> press;
        int answer;
    };
    const Case cases[] = {
        {"Yes", [](CorvelSaveFilesDialog &d) { buttonNamed(d, "&Yes")->click(); }, 1},
        {"No", [](CorvelSaveFilesDialog &d) { buttonNamed(d, "&No")->click(); }, 2},
        {"Cancel", [](CorvelSaveFilesDialog &d) { buttonNamed(d, "&Cancel")->click(); }, 0},
        {"Escape", [](CorvelSaveFilesDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
        {"Ctrl+Return", [](CorvelSaveFilesDialog &d) { QTest::keyClick(d.itemList(), Qt::Key_Return, Qt::ControlModifier); }, 1},
    };
    for (const Case &c : cases) {
        // Each case ends its dialog, so the next one starts from a new one.
        CorvelSaveFilesDialog dialog(items, nullptr);
        ASSERT_EQ(dialog.itemList()->count(), 2);
        EXPECT_EQ(dialog.itemList()->item(0)->text(), "/work/b.c") << "in the given order";
        EXPECT_EQ(dialog.itemList()->item(1)->text(), "/work/a.c");
        EXPECT_EQ(dialog.headerLabel()->text(), "Save changes to the following items?");
        EXPECT_EQ(dialog.headerLabel()->icon().toImage(), messageBoxShield(CorvelMessageBox::Information).toImage())
            << "the message boxes' information icon";
        EXPECT_TRUE(buttonNamed(dialog, "&Yes")->isDefault());
        EXPECT_EQ(runAnswering(dialog, [&] {
                      // The loop variable is a reference into the array, so this address test
                      // holds for the first case only. One screenshot is taken, before the press
                      // closes the dialog.
                      if (&c == cases)
                          saveWindowScreenshot(&dialog);
                      c.press(dialog);
                  }),
                  c.answer)
            << c.name;
    }
}

TEST(CorvelSaveFilesDialog, IsNinetyAverageCharactersWideUnlessHalfTheScreenIsLess)
{
    CorvelSaveFilesDialog shortNames({"a.c"}, nullptr);
    const QFontMetrics metrics(shortNames.itemList()->font());
    // With 7-pixel average characters and 1920 available pixels, 90 * 7 = 630 is below the half of
    // 960, so the width is 630 and the height int(630 / 1.618) = 389.
    const int half = QApplication::desktop()->availableGeometry(&shortNames).width() / 2;
    const int expected = std::min(90 * metrics.averageCharWidth(), half);
    EXPECT_EQ(shortNames.minimumWidth(), expected);
    EXPECT_EQ(shortNames.minimumHeight(), int(expected / 1.618));

    // At 7 pixels per character this name needs 2800 + 70 = 2870 pixels, so on a 1920-pixel screen
    // the limit of 960 decides.
    const QString longName(400, QLatin1Char('x'));
    CorvelSaveFilesDialog longNames({longName}, nullptr);
    EXPECT_EQ(longNames.minimumWidth(),
              std::min(metrics.horizontalAdvance(longName) + 10 * metrics.averageCharWidth(), half));
}
