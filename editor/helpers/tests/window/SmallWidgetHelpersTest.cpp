// The column-count check and putting remembered texts back into combo boxes.
#include <helpers/ColumnValidator.h>
#include <helpers/SelectComboBoxText.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

TEST(ColumnValidator, EmptyAndZeroTo256AreAcceptable)
{
    QObject owner;
    auto *validator = new ColumnValidator(&owner);
    EXPECT_EQ(validator->bottom(), 0);
    EXPECT_EQ(validator->top(), 256);
    // The pairs sit on both sides of each limit: 256 passes and 257 fails, 0 passes and -1 fails.
    // The empty text passes although it is no number.
    struct {
        const char *text;
        bool acceptable;
    } const cases[] = {{"", true}, {"0", true}, {"256", true}, {"17", true}, {"257", false}, {"-1", false}, {"-300", false}};
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        // 99 lies past the end of each text, so the verdict has to come from the text and not from
        // the cursor.
        int position = 99;
        // Comparing with Acceptable puts Intermediate and Invalid together, so the test leaves
        // open which of the two a refused text gets.
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable) << c.text;
    }
}

TEST(SelectComboBoxText, FirstExactItemOrTheTypedTextWhenUnlisted)
{
    QComboBox scope;
    scope.addItems({"Current Document", "Entire Solution", "Entire Solution"});
    // Starts on the second of the equal items, so a move to 1 proves a search from the top.
    scope.setCurrentIndex(2);
    selectComboBoxText(&scope, "", false);
    EXPECT_EQ(scope.currentIndex(), 2) << "an empty text changes nothing";
    selectComboBoxText(&scope, "Entire Solution", false);
    EXPECT_EQ(scope.currentIndex(), 1) << "the lower of two equal items";
    selectComboBoxText(&scope, "entire solution", false);
    EXPECT_EQ(scope.currentIndex(), 1) << "letter case counts";

    QComboBox pattern;
    pattern.setEditable(true);
    pattern.addItems({"*.c;*.h", "*.s"});
    // Index 1 and the text "typed" disagree on purpose, so a change to either one shows.
    pattern.setCurrentIndex(1);
    pattern.setEditText("typed");
    selectComboBoxText(&pattern, "", true);
    EXPECT_EQ(pattern.currentText(), "typed") << "the edit text is not cleared";
    selectComboBoxText(&pattern, "*.C;*.H", true);
    EXPECT_EQ(pattern.currentIndex(), 1);
    EXPECT_EQ(pattern.lineEdit()->text(), "*.C;*.H");
    selectComboBoxText(&pattern, "*.c;*.h", true);
    EXPECT_EQ(pattern.currentIndex(), 0);
}
