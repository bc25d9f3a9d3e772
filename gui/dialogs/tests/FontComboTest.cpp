// The font combo: fixed-pitch families only, the recent section at the top, activation and its
// signals, keyboard preview in the drop-down list and choosing another font.
#include <gui/dialogs/FontCombo.h>
#include <gui/dialogs/FontDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

QStringList recentItems(const FontCombo &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count() && combo.itemData(i, FontCombo::RecentRole).toBool(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace

TEST(FontCombo, FixedPitchFamiliesAndRecentSection)
{
    FontCombo combo(nullptr, "editor-font");
    QFontDatabase database;
    ASSERT_GT(combo.count(), 0);
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_TRUE(database.isFixedPitch(combo.itemText(i))) << qPrintable(combo.itemText(i));
    EXPECT_TRUE(combo.isEditable());
    EXPECT_EQ(combo.maxVisibleItems(), 12);

    const QStringList families{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
    combo.setFonts(families);
    QSignalSpy fonts(&combo, &FontCombo::fontSelected);
    QSignalSpy names(&combo, &FontCombo::familySelected);
    for (int i = 0; i < 7; ++i)
        combo.fontActivated(combo.findText(families.at(i), Qt::MatchExactly) + 0);
    EXPECT_EQ(combo.recentFonts(), (QStringList{"F7", "F6", "F5", "F4", "F3", "F2"})) << "the last six, newest first";
    EXPECT_EQ(recentItems(combo), combo.recentFonts());
    EXPECT_TRUE(combo.itemData(5, FontCombo::RecentEndRole).toBool());
    EXPECT_FALSE(combo.itemData(4, FontCombo::RecentEndRole).toBool());
    EXPECT_EQ(combo.count(), 8 + 6);
    ASSERT_EQ(names.count(), 7);
    EXPECT_EQ(names.last().at(0).toString(), "F7");
    EXPECT_EQ(fonts.last().at(0).value<QFont>().family(), "F7");

    combo.fontActivated(3); // F4, already recent
    EXPECT_EQ(combo.recentFonts(), (QStringList{"F4", "F7", "F6", "F5", "F3", "F2"})) << "moved up, not doubled";
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.count(), 8 + 6);
    combo.fontActivated(QStringLiteral("F8"));
    EXPECT_EQ(combo.recentFonts().first(), "F4") << "activation by text does nothing";

    combo.setSymbolFonts({"F8"});
    combo.setRecentFonts({"F8", "F1"});
    EXPECT_EQ(recentItems(combo), (QStringList{"F8", "F1"}));
    EXPECT_FALSE(combo.itemData(0, Qt::FontRole).isValid()) << "a symbol font is not shown in its face";
    EXPECT_EQ(combo.itemData(1, Qt::FontRole).value<QFont>().family(), "F1");
}

TEST(FontCombo, KeysPreviewAndOtherFont)
{
    MemoryEnvironmentStore store;
    FontCombo combo(nullptr, nullptr);
    combo.setFonts({"Alpha Mono", "Beta Mono", "Gamma Mono"});
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.setEditText("typed");
    combo.fontHighlighted(1);
    EXPECT_EQ(combo.lineEdit()->text(), "typed") << "a mouse highlight shows nothing";
    combo.view()->setCurrentIndex(combo.model()->index(0, 0));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo.view(), &down);
    EXPECT_EQ(combo.lineEdit()->text(), "Beta Mono") << "a key in the list previews the family it moves to";
    EXPECT_FALSE(combo.keyNavigation()) << "used once";
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(combo.view(), &move);
    combo.fontHighlighted(2);
    EXPECT_EQ(combo.lineEdit()->text(), "Beta Mono") << "any other event ends the key navigation";

    const QString family = QFontDatabase().families().value(0);
    combo.setSelectedFont(QFont(family, 10));
    QSignalSpy names(&combo, &FontCombo::familySelected);
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->buttonAt(1), Qt::LeftButton);
    });
    combo.chooseOtherFont();
    EXPECT_EQ(names.count(), 0) << "cancelled: nothing reported";
    EXPECT_EQ(combo.selectedFont().family(), family);
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<FontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->buttonAt(0), Qt::LeftButton);
    });
    combo.chooseOtherFont();
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(combo.recentFonts().first(), combo.selectedFont().family());
}
