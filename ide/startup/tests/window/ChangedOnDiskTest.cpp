// A file of the open example changed by another program while the user was in another window: coming
// back asks whether to reload it, and a save after either answer keeps the outside change unless
// the user chooses to overwrite it.
#include "AssembledIdeFixture.h"

#include <mainwindow/tests/window/MessageBoxAnswer.h>

#include <editor/widget/CodeEdit.h>

#include <EventLoopWait.h>
#include <WindowScreenshot.h>

#include <QFile>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// How the user answers: the reload question on coming back, then the question of the save that
// follows, when one comes.
struct Answers
{
    const char *reload;
    bool reloaded;
    const char *save;
    bool outsideLineKept;
};

const Answers answerTable[] = {{"&Yes", true, nullptr, true}, {"&No", false, "Cancel", true},
                               {"&No", false, "&Overwrite", false}};

class ChangedOnDisk : public AssembledIdeTest, public ::testing::WithParamInterface<std::tuple<QSize, int>>
{
protected:
    // The user goes to another program's window and comes back.
    void switchAwayAndBack()
    {
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QApplication::processEvents();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    void type(const QString &text, Qt::KeyboardModifiers modifiers = {})
    {
        QApplication::setActiveWindow(window.get());
        QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        if (modifiers)
            QTest::keyClick(to, text.at(0).toLatin1(), modifiers);
        else
            QTest::keyClicks(to, text);
        QApplication::processEvents();
    }
    static void endWatches()
    {
        for (QTimer *watch : pendingWatches())
            delete watch;
        pendingWatches().clear();
    }
};

TEST_P(ChangedOnDisk, ComingBackAsksToReloadAndASaveNeverDropsTheOutsideChangeUnasked)
{
    const Answers &c = answerTable[std::get<1>(GetParam())];
    assemble();
    window->resize(std::get<0>(GetParam()));
    const QString main = user.filePath("hello/app/main.c");
    CodeEdit *edit = window->openTextFile(Path(main));
    ASSERT_NE(edit, nullptr);
    window->focusWindow(edit);
    QString asked;
    closeWhenShown([&](QWidget *shown) { asked += shown->windowTitle() + "|"; });
    switchAwayAndBack();
    QTest::qWait(50);
    EXPECT_TRUE(asked.isEmpty()) << "nothing changed yet, nothing asked: " << asked.toStdString();
    endWatches();

    // The kernel's clock moves in ticks: a write in the tick of the read would look unchanged.
    QTest::qWait(30);
    {
        QFile outside(main);
        ASSERT_TRUE(outside.open(QIODevice::Append));
        outside.write("// from outside\n");
    }
    const QByteArray changed = contents(main);
    answer(c.reload, &asked);
    switchAwayAndBack();
    ASSERT_TRUE(waitProcessingEvents([&] { return !asked.isEmpty(); }, 5000)) << "no question on coming back";
    EXPECT_EQ(asked.count("re-load this file"), 1) << asked.toStdString();
    EXPECT_EQ(edit->text().contains("// from outside"), c.reloaded);
    saveWindowScreenshot(window.get());

    window->focusWindow(edit);
    type("/* mine */");
    asked.clear();
    if (c.save)
        answer(c.save, &asked);
    type("s", Qt::ControlModifier);
    if (c.save)
        waitProcessingEvents([&] { return !asked.isEmpty(); }, 5000);
    EXPECT_EQ(asked.count("has been modified externally since it was read"), c.save ? 1 : 0) << "a save over an outside change asks: "
                                                                        << asked.toStdString();
    const QByteArray onDisk = contents(main);
    EXPECT_EQ(onDisk.contains("// from outside"), c.outsideLineKept) << onDisk.toStdString();
    EXPECT_EQ(onDisk.contains("/* mine */"), !c.save || !c.outsideLineKept) << onDisk.toStdString();
    if (c.save && c.outsideLineKept) {
        EXPECT_EQ(onDisk, changed);
    }
    endWatches();
    // The IDE ends without a question about the typing that was not saved.
    edit->markSaved();
}

INSTANTIATE_TEST_SUITE_P(ScreensAndAnswers, ChangedOnDisk,
                         ::testing::Combine(::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                                            ::testing::Range(0, int(std::size(answerTable)))),
                         [](const ::testing::TestParamInfo<std::tuple<QSize, int>> &info) {
                             const QSize size = std::get<0>(info.param);
                             const Answers &c = answerTable[std::get<1>(info.param)];
                             std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                                (c.reloaded ? "_Reload" : "_Keep");
                             if (c.save)
                                 name += QString(c.save).remove('&').prepend("_").toStdString();
                             return name;
                         });
