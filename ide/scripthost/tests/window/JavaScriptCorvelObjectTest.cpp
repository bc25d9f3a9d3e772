// The message boxes that scripts and web pages show through the IDE's object.
#include <mainwindow/tests/window/MainWindowFixture.h>
#include <scripthost/JavaScriptCorvelObject.h>

#include <gui/dialogs/CorvelMessageBox.h>

#include <QAbstractButton>

TEST_F(MainWindowTest, ScriptMessageBoxesAnswerTrueOnlyForOK)
{
    JavaScriptCorvelObject object(nullptr, window.get());
    struct Seen {
        QString text;
        QWidget *parent = nullptr;
    } seen;
    // Presses OK, or closes the box without it.
    const auto answer = [&](bool ok) {
        closeWhenShown([&seen, ok](QWidget *shown) {
            auto *box = qobject_cast<CorvelMessageBox *>(shown);
            ASSERT_NE(box, nullptr);
            seen = {box->text(), box->parentWidget()};
            if (!ok)
                return;
            for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
                if (button->text() == "OK")
                    button->click();
        });
    };

    answer(true);
    EXPECT_TRUE(object.showWarningMessageBox("Heads up", "The board is not connected."));
    EXPECT_EQ(seen.text, "The board is not connected.");
    EXPECT_EQ(seen.parent, window.get());
    answer(false);
    EXPECT_FALSE(object.showErrorMessageBox("Failed", "No target."));
    answer(true);
    EXPECT_TRUE(object.showErrorMessageBox("Only a heading"));
    EXPECT_EQ(seen.text, QString()) << "the one-argument form has no message";
    // Scripts reach them by signature.
    for (const char *signature : {"showWarningMessageBox(QString,QString)", "showErrorMessageBox(QString,QString)",
                                  "showWarningMessageBox(QString)", "showErrorMessageBox(QString)"})
        EXPECT_GE(object.metaObject()->indexOfMethod(signature), 0) << signature;
}
