// Moving members between window groups with the mouse, tearing them off into floating panels,
// reordering document buttons and opening files dropped onto a group.
#include "ShellTestSupport.h"

#include <gui/groups/FileAction.h>
#include <gui/groups/LayoutPerspectives.h>
#include <gui/groups/WindowGroupButton.h>
#include <gui/layouts/CorvelWidgetStack.h>
#include <gui/layouts/FlowLayout.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QMimeData>
#include <QRubberBand>
#include <QUrl>

namespace {

// Starts with Output current and Find behind it at the bottom, Memory at the right and nothing at
// the left, which gives the tests a source, a filled target and an empty group.
struct WindowGroupDrag : ShellFixture {
    TestDock *output = nullptr;
    TestDock *find = nullptr;
    void SetUp() override
    {
        ShellFixture::SetUp();
        output = new TestDock("Output", &mainWindow, {{"*", "*DockBottom"}});
        find = new TestDock("Find", &mainWindow, {{"*", "DockBottom"}});
        bottom->addWidget(output, 2);
        bottom->addWidget(find, 1);
        right->addWidget(new TestDock("Memory", &mainWindow, {{"*", "^DockRightMiddle"}}), 2);
        show();
    }
    static QPoint centre(QWidget *w) { return w->mapToGlobal(w->rect().center()); }
    static WindowGroup *floating() { return WindowGroup::findGroup("Floating"); }
    // A move with the left button held, passed on from the widget to its parents as a real one is
    // (QTest moves only the cursor).
    static void dragTo(QWidget *widget, const QPoint &pos, Qt::KeyboardModifiers modifiers = {})
    {
        // A move reports no button of its own; the held one appears only in the set of pressed
        // buttons. The event is sent directly, so its effects are there when dragTo() returns.
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(widget, &move);
    }
    // Presses in the group's page area and pulls the current member out by the given distance.
    void pressAndPull(WindowGroup *group, int distance)
    {
        // The press goes to the page, the move to the group, so the starting point is worked out
        // in the group's coordinates. The pull is purely horizontal, which makes the distance from
        // the press exactly the number given.
        const QPoint press = group->widgetStack()->geometry().center();
        QTest::mousePress(group->currentWidget(), Qt::LeftButton, {}, group->currentWidget()->rect().center());
        dragTo(group, press + QPoint(distance, 0));
    }
    static void moveOver(WindowGroup *carrier, const QPoint &global, Qt::KeyboardModifiers modifiers = {})
    {
        // Once a member is torn off, the moves go to the carrier, which follows the pointer. The
        // global target is therefore converted afresh against the carrier's present position each
        // time.
        dragTo(carrier, carrier->mapFromGlobal(global), modifiers);
    }
};

} // namespace

TEST_F(WindowGroupDrag, TearsOffOnlyBeyondTheStartDistanceAndDropsIntoAnotherGroup)
{
    const int distance = QApplication::startDragDistance();
    pressAndPull(bottom, distance);
    EXPECT_EQ(floating(), nullptr) << "exactly the start distance does not tear off";
    // Still the same press, and the distance counts from there and not from the last move. With a
    // start distance of 10, a pull of 10 does nothing and one of 11 tears the member off.
    dragTo(bottom, bottom->widgetStack()->geometry().center() + QPoint(distance + 1, 0));
    WindowGroup *carrier = floating();
    ASSERT_TRUE(carrier);
    EXPECT_TRUE(WindowGroup::isDragging());
    EXPECT_EQ(carrier->currentWidget(), output);
    EXPECT_DOUBLE_EQ(carrier->windowOpacity(), 0.8);
    EXPECT_EQ(bottom->currentWidget(), find) << "the member left its group";
    // Nothing has been put into the left group, so outside a drag it is hidden and could not be
    // aimed at.
    EXPECT_TRUE(left->isVisible()) << "empty groups show as drop targets while dragging";

    moveOver(carrier, centre(right));
    EXPECT_TRUE(right->findChild<QRubberBand *>()) << "the drop target is marked";
    saveWindowScreenshot(&mainWindow, "dragging");
    QTest::mouseRelease(carrier, Qt::LeftButton, {}, carrier->mapFromGlobal(centre(right)));
    EXPECT_FALSE(WindowGroup::isDragging());
    EXPECT_EQ(right->currentWidget(), output);
    // The drop is stored like any move by hand, both the new site and the state, under the
    // perspective the host names.
    EXPECT_EQ(dockSiteHostValue("Standard", output)->value(), "DockRightMiddle");
    EXPECT_EQ(dockWindowStateValue("Standard", output)->value(), "Active");
    EXPECT_FALSE(left->isVisible()) << "empty groups hide again after the drop";
    // The carrier is deleted through a posted event. Delivering it here lets the next line check
    // that no group of that name remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(floating(), nullptr);
    saveWindowScreenshot(&mainWindow);
}

TEST_F(WindowGroupDrag, ControlOrNoGroupUnderThePointerMakesAFloatingPanel)
{
    pressAndPull(bottom, 40);
    WindowGroup *carrier = floating();
    ASSERT_TRUE(carrier);
    // The pointer is over a group that would accept the drop, so it is Control alone that keeps
    // the target from being marked and, on release, from taking the window.
    moveOver(carrier, centre(right), Qt::ControlModifier);
    EXPECT_FALSE(right->findChild<QRubberBand *>()) << "Control marks no target";
    // Noted before the release, since the new panel has to open exactly where the carrier was and
    // the carrier does not outlast the drop.
    const QRect carried = carrier->geometry();
    QTest::mouseRelease(carrier, Qt::LeftButton, Qt::ControlModifier, carrier->mapFromGlobal(centre(right)));
    ASSERT_EQ(HUD::instances().size(), 1);
    HUD *panel = HUD::instances().first();
    EXPECT_EQ(panel->middleGroup()->currentWidget(), output);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), carried);
    EXPECT_EQ(dockSiteHostValue("Standard", output)->value(), panel->name() + " Middle");
    saveWindowScreenshot(panel);
}

TEST_F(WindowGroupDrag, EscapeDropsWhereThePointerLastMoved)
{
    pressAndPull(bottom, 40);
    WindowGroup *carrier = floating();
    ASSERT_TRUE(carrier);
    moveOver(carrier, centre(right));
    // A key press carries no pointer position, so the drop has to use the one from the last move,
    // the centre of the right group.
    QTest::keyClick(carrier, Qt::Key_Escape);
    EXPECT_EQ(right->currentWidget(), output);
    EXPECT_FALSE(WindowGroup::isDragging());
}

TEST_F(WindowGroupDrag, PressAndReleaseWithoutMovingChangesNothing)
{
    QTest::mouseClick(bottom, Qt::LeftButton, {}, bottom->widgetStack()->geometry().center());
    // The click above ended with a release, so this move finds no press to continue, even though
    // it reports the left button as held.
    dragTo(bottom, QPoint(100, 100));
    EXPECT_EQ(floating(), nullptr);
    EXPECT_EQ(bottom->currentWidget(), output);
    // The leftmost pixel column belongs to the group's frame, not to a page or button. The
    // following move goes well past the start distance, so only the place of the press can prevent
    // a tear-off.
    QTest::mousePress(bottom, Qt::LeftButton, {}, QPoint(0, 5));
    dragTo(bottom, QPoint(60, 60));
    EXPECT_EQ(floating(), nullptr) << "a press on the frame starts nothing";
}

TEST_F(WindowGroupDrag, DocumentButtonsChangePlacesOnce)
{
    QWidget *a = makeEditor("a.c", "/a.c"), *b = makeEditor("b.c", "/b.c");
    left->addWidget(a, 2);
    left->addWidget(b, 1);
    WindowGroupButton *first = left->buttonFor(a), *second = left->buttonFor(b);
    // Reads the captions in layout order, which is the order on screen. The cast relies on every
    // item of this flow being a tool button.
    auto order = [this] {
        QStringList texts;
        for (int i = 0; i < left->documentButtonFlow()->count(); ++i)
            texts << static_cast<QToolButton *>(left->documentButtonFlow()->itemAt(i)->widget())->text();
        return texts;
    };
    ASSERT_EQ(order(), QStringList({"a.c", "b.c"}));
    QTest::mousePress(first, Qt::LeftButton, {}, QPoint(3, 3));
    // Computed once, before anything moves, because the exchange changes where the second button
    // lies. Later positions are meant relative to this fixed point in the group.
    const QPoint overSecond = left->mapFromGlobal(second->mapToGlobal(QPoint(3, 3)));
    dragTo(left, overSecond);
    EXPECT_EQ(order(), QStringList({"b.c", "a.c"}));
    // One pixel further with the button still held. If each move over a button exchanged the two
    // again, the order would flip back to a.c, b.c here.
    dragTo(left, overSecond + QPoint(1, 0));
    EXPECT_EQ(order(), QStringList({"b.c", "a.c"})) << "moving on over the same button does not move back";
    QTest::mouseRelease(left, Qt::LeftButton, {}, overSecond);
    EXPECT_EQ(floating(), nullptr);
}

TEST_F(WindowGroupDrag, AHiddenButtonIsNotUnderThePointer)
{
    QWidget *a = makeEditor("a.c", "/a.c");
    left->addWidget(a, 2);
    WindowGroupButton *button = left->buttonFor(a);
    ASSERT_TRUE(button);
    // Taken while the button is shown and used for both lookups, so the only difference between
    // them is the button's visibility.
    const QPoint over = button->mapToGlobal(QPoint(3, 3));
    EXPECT_EQ(WindowGroup::buttonAt(left, over), button);
    button->hide();
    EXPECT_EQ(WindowGroup::buttonAt(left, over), nullptr) << "a press there does not take it";
}

TEST_F(WindowGroupDrag, DroppedFilesOpenAsSolutionPageOrText)
{
    QTemporaryDir dir;
    const QString solution = dir.filePath("blinky.duz");
    // Creates an empty file that is closed again at once. It has to exist on disk: a .duz path
    // without a file behind it is opened as text, as the second drop shows.
    QFile(solution).open(QIODevice::WriteOnly);
    // Sends the enter event and then the drop, both directly, so the mime data on the stack
    // outlives their handling. True only if the group accepted both.
    auto drop = [this](const QStringList &paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(bottom, &enter);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(bottom, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    // The files are taken in order and the solution ends the run: main.c is opened as text, then
    // the solution, and later.c is never asked for.
    EXPECT_TRUE(drop({"/src/main.c", solution, "/src/later.c"}));
    EXPECT_EQ(host.calls, QStringList({"text /src/main.c in DockBottom", "solution " + solution}));
    host.calls.clear();
    drop({"/doc/index.html", dir.filePath("missing.duz")});
    EXPECT_EQ(host.calls, QStringList({"url /doc/index.html", "text " + dir.filePath("missing.duz") + " in DockBottom"}));

    QMimeData text;
    text.setText("not files");
    // Without any URLs the drag is already refused on entering, and nothing is added to the host's
    // list.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(bottom, &enter);
    EXPECT_FALSE(enter.isAccepted());

    FileAction action(&mainWindow, QFileInfo("/src/x.c"), "open");
    action.open();
    action.openWithTextEditor();
    // The list still holds the two entries of the second drop, so the comparison starts at the
    // third. No group is given here, and the text entry therefore lacks the " in DockBottom"
    // ending.
    EXPECT_EQ(host.calls.mid(2), QStringList({"open /src/x.c", "text /src/x.c"}));
}
