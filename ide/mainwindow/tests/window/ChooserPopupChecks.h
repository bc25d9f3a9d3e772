#pragma once
// What every chooser of the IDE does, checked through the window the way the keyboard and the mouse
// reach it: the keys typed land in the chooser's search box, and Escape or a press outside closes it.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <WindowScreenshot.h>

// Opens the chooser with `open` twice, over `window`: once to type `typed` and close it with Escape,
// once to close it with a press near the window's bottom left corner. The first is saved as `shot`.
inline void checkChooserPopup(QWidget *window, const std::function<void()> &open, const QString &typed,
                              const QString &shot)
{
    for (const bool escape : {true, false}) {
        open();
        QApplication::processEvents();
        QPointer<QWidget> popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << shot.toStdString() << ": the chooser holds neither keys nor mouse";
        auto *search = popup->findChild<SearchBox *>();
        ASSERT_NE(search, nullptr) << shot.toStdString();
        if (escape) {
            for (const QChar c : typed)
                QTest::keyClick(window->windowHandle(), c.toLatin1());
            EXPECT_EQ(search->lineEdit()->text(), typed) << shot.toStdString();
            saveWindowScreenshot(popup, shot);
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, window->height() - 5));
        }
        QApplication::processEvents();
        EXPECT_TRUE(!popup || !popup->isVisible()) << shot.toStdString() << (escape ? ": Escape" : ": a click outside");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << shot.toStdString();
    }
}
