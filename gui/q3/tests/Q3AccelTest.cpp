// The Qt 3 accelerator: mnemonic keys of texts and numbered items.
#include <gui/q3/Q3Accel.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Q3Accel, ShortcutKeyOfTexts)
{
    // The letter after the ampersand becomes the key, with Alt added, wherever in the text it
    // stands.
    EXPECT_EQ(Q3Accel::shortcutKey("&Options"), QKeySequence(Qt::ALT + Qt::Key_O));
    EXPECT_EQ(Q3Accel::shortcutKey("Save &As"), QKeySequence(Qt::ALT + Qt::Key_A));
    EXPECT_TRUE(Q3Accel::shortcutKey("Options").isEmpty());
    EXPECT_TRUE(Q3Accel::shortcutKey("Fish && Chips").isEmpty()) << "an escaped ampersand is no mnemonic";
}

TEST(Q3Accel, ItemsAnnounceTheirNumbers)
{
    QWidget window;
    Q3Accel accel(&window);
    EXPECT_EQ(accel.insertItem(QKeySequence(Qt::ALT + Qt::Key_O)), 0);
    EXPECT_EQ(accel.insertItem(QKeySequence(Qt::ALT + Qt::Key_P), 7), 7);
    // An item without a number continues after the 7 just used: it gets 8, not 1.
    EXPECT_EQ(accel.insertItem(QKeySequence(Qt::ALT + Qt::Key_Q)), 8);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Shortcuts fire only in the active window, so the key presses below depend on this call.
    QApplication::setActiveWindow(&window);
    QSignalSpy activated(&accel, &Q3Accel::activated);
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 7);
    accel.clear();
    EXPECT_EQ(accel.count(), 0);
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    // Alt+P was bound to number 7; a count still at 1 shows that clear took the key binding away
    // along with the item.
    EXPECT_EQ(activated.count(), 1) << "cleared";
}
