// The multiple-answer box: buttons in table order whatever the set, the default button's focus,
// the pressed button's bit as the answer, and 0 when the box is closed without one.
#include <gui/dialogs/CorvelCheckMessageBox.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <WindowScreenshot.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the box once its modal run has started.
void whenShown(const std::function<void(CorvelCheckMessageBox *)> &action)
{
    QTimer::singleShot(0, [action] {
        auto *box = qobject_cast<CorvelCheckMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        action(box);
    });
}

QStringList buttonTexts(const QWidget *box)
{
    QStringList texts;
    for (const QPushButton *button : box->findChildren<QPushButton *>())
        texts << button->text();
    return texts;
}

} // namespace

TEST(CheckMessageBox, ButtonsInTableOrderAndTheDefaultAnswersReturn)
{
    using Box = CorvelCheckMessageBox;
    QStringList shown;
    bool yesHasFocus = false;
    whenShown([&](Box *box) {
        shown = buttonTexts(box);
        saveWindowScreenshot(box);
        auto *yes = box->findChildren<QPushButton *>().first();
        yesHasFocus = box->focusWidget() == yes && yes->isDefault();
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Asked in another order than the table's.
    EXPECT_EQ(Box::ask(nullptr, "Install Package", "<b>newer</b> file", QPixmap(),
                       Box::Cancel | Box::NoToAll | Box::No | Box::YesToAll | Box::Yes, Box::Yes),
              int(Box::Yes));
    EXPECT_EQ(shown, QStringList({"&Yes", "Yes to &All", "&No", "No to A&ll", "&Cancel"}));
    EXPECT_TRUE(yesHasFocus);

    whenShown([](Box *box) {
        for (QPushButton *button : box->findChildren<QPushButton *>())
            if (button->text() == "No to A&ll")
                button->click();
    });
    EXPECT_EQ(Box::ask(nullptr, "Install Package", "text", QPixmap(), 0x133, 0x1), 0x20);

    QString focused;
    whenShown([&](Box *box) {
        focused = qobject_cast<QPushButton *>(box->focusWidget())->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(Box::ask(nullptr, "Install Package", "text", QPixmap(), 0x133, Box::No), int(Box::No));
    EXPECT_EQ(focused, "&No");

    // Return answers with the button that has the focus, as in any dialog.
    whenShown([](Box *box) {
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(Box::ask(nullptr, "Install Package", "text", QPixmap(), 0x133, 0x1), int(Box::YesToAll));

    whenShown([](Box *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(Box::ask(nullptr, "Install Package", "text", QPixmap(), 0x133, 0x1), 0);

    // No button of the table and a default outside the set: only Escape ends it.
    int buttons = -1;
    bool anyDefault = true;
    whenShown([&](Box *box) {
        buttons = box->findChildren<QPushButton *>().size();
        anyDefault = false;
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            anyDefault = anyDefault || button->isDefault();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(Box::ask(nullptr, "Install Package", "text", QPixmap(), 0x200, 0x4), 0);
    EXPECT_EQ(buttons, 0);
    EXPECT_FALSE(anyDefault);
}

TEST(CheckMessageBox, TheWarningFormShowsTheStyleWarningIcon)
{
    bool iconShown = false;
    QString title;
    whenShown([&](CorvelCheckMessageBox *box) {
        title = box->windowTitle();
        for (const QLabel *label : box->findChildren<QLabel *>())
            iconShown = iconShown || (label->pixmap() && !label->pixmap()->isNull());
        EXPECT_EQ(box->objectName(), "corvel-check-message-box");
        EXPECT_GE(box->minimumWidth(), 600);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(showWarningCheckMessage(nullptr, "Install Package", "text", CorvelCheckMessageBox::Ok,
                                      CorvelCheckMessageBox::Ok),
              int(CorvelCheckMessageBox::Ok));
    EXPECT_EQ(title, "Install Package");
    EXPECT_TRUE(iconShown);
}
