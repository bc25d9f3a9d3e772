/*
 * Shows the real message boxes of QCheckedFile and checks their wording, buttons and parent
 * window. Each open call blocks in a modal box, so the answers are queued beforehand as steps;
 * each step records what its box showed and then clicks a button. The records are compared only
 * after both open calls have returned.
 */
#include <base/core/tests/TempTree.h>
#include <base/qtx/ApplicationMainWidget.h>
#include <base/qtx/QCheckedFile.h>

#include <ModalSteps.h>
#include <WindowScreenshot.h>

#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// What one message box showed.
struct Shown
{
    QString parent;
    QString title;
    QString text;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

// The step keeps a reference to the list, so the list must outlive the steps.
ModalSteps::Step answer(QList<Shown> &shown, QMessageBox::StandardButton button)
{
    return [&shown, button](QWidget *window) {
        auto *box = qobject_cast<QMessageBox *>(window);
        ASSERT_NE(box, nullptr);
        // The list's size before the append numbers the screenshots 0, 1 and 2.
        saveWindowScreenshot(box, QString::number(shown.size()));
        shown.append(Shown{box->parentWidget() ? box->parentWidget()->objectName() : QString(), box->windowTitle(),
                           box->text(), box->standardButton(box->defaultButton()),
                           box->standardButton(box->escapeButton())});
        // Clicking closes the box, so everything is recorded first.
        box->button(button)->click();
    };
}

}

TEST(QCheckedFileWindows, QuestionsAreAskedOverTheMainWidgetsWindow)
{
    TempTree tree;
    const QString existing = tree.write(QStringLiteral("kept.txt"), "content");
    // A plain file in the path makes the directory impossible to create, which brings up the error
    // box after the question is answered with Yes.
    tree.write(QStringLiteral("blocker"));
    const QString blocked = tree.path(QStringLiteral("blocker/sub/new.txt"));
    const QString directory = tree.path(QStringLiteral("blocker/sub"));

    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    QWidget inner(&main);
    main.show();
    // The window the user happens to be in is not the one the boxes belong to.
    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.show();
    QApplication::setActiveWindow(&other);
    // The child widget is registered, not its window: the boxes must still name "main" as parent,
    // which shows that the enclosing window is looked up.
    QTx::setMainWidget(&inner);

    QList<Shown> shown;
    // In order: refuse to replace, agree to create, acknowledge the error.
    ModalSteps steps({answer(shown, QMessageBox::No), answer(shown, QMessageBox::Yes),
                      answer(shown, QMessageBox::Ok)});
    QTx::QCheckedFile replaced(existing);
    EXPECT_FALSE(replaced.open(QIODevice::WriteOnly));
    QTx::QCheckedFile uncreatable(blocked);
    EXPECT_FALSE(uncreatable.open(QIODevice::WriteOnly));
    // The widget is local to this test, so the registration must not outlast it.
    QTx::setMainWidget(nullptr);

    // Stops here on a wrong count, since the loop below reads three entries.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(TempTree::read(existing), QByteArray("content"));
    // Enter keeps an existing file but creates a missing directory, while Escape means No to both
    // questions; the error box has just Ok for either key.
    const Shown expected[] = {
        {"main", "Warning", "The file '" + existing + "' already exists.\n\nDo you want to replace it?",
         QMessageBox::No, QMessageBox::No},
        {"main", "Warning", "The directory '" + directory + "' does not exist.\n\nDo you want to create it?",
         QMessageBox::Yes, QMessageBox::No},
        {"main", "Error", "Cannot create directory '" + directory + "'.", QMessageBox::Ok, QMessageBox::Ok},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].parent, expected[i].parent) << i;
        EXPECT_EQ(shown[i].title, expected[i].title) << i;
        EXPECT_EQ(shown[i].text, expected[i].text) << i;
        EXPECT_EQ(shown[i].defaultButton, expected[i].defaultButton) << i;
        EXPECT_EQ(shown[i].escapeButton, expected[i].escapeButton) << i;
    }
}
