// The help page's own gestures: the mouse's back and forward buttons run the browser's commands
// and do nothing else, the context menu goes to the owner, and the IDE's find leaves it alone.
#include "WebPageActions.h"

#include <gui/actions/Actions.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3Action.h>
#include <settings/EnvironmentSettings.h>
#include <settings/tests/EnvironmentFixture.h>
#include <web/HTMLView.h>

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Members are destroyed from the last to the first, so the registry goes before mainWindow, which
// deletes the view as its child, and the settings outlive both.
struct HTMLViewTest : ::testing::Test {
    std::unique_ptr<GUIBuilder> builder;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
    QWidget mainWindow;
    std::unique_ptr<Actions> registry;
    HTMLView *view = nullptr;

    void SetUp() override
    {
        // The builder lives only as long as SetUp(), while the descriptions load and the actions
        // are made. The tests find the actions later through the static GUIBuilder::findObject().
        builder = std::make_unique<GUIBuilder>(nullptr);
        loadDescriptions(builder->strings());
        settings = std::make_unique<EnvironmentSettings>(false, root.path(), release.path(),
                                                         QStringList{"Default~~Common"});
        registry = std::make_unique<Actions>(&mainWindow);
        view = new HTMLView(&mainWindow);
        builder.reset();
    }
};

TEST_F(HTMLViewTest, TheMousesBackAndForwardButtonsRunTheBrowsersCommands)
{
    for (const auto &[button, name] : {std::pair<Qt::MouseButton, const char *>{Qt::XButton1, "Browser.Back"},
                                       {Qt::XButton2, "Browser.Forward"}}) {
        auto *action = qobject_cast<Q3Action *>(GUIBuilder::findObject(QLatin1String(name)));
        ASSERT_NE(action, nullptr) << name;
        QSignalSpy runs(action, SIGNAL(activated()));
        // One spy counts over both rounds: the disabled press and release must leave it at 0, and
        // the enabled pair may add one. A run on the release as well would make it 2.
        for (bool enabled : {false, true}) {
            action->setEnabled(enabled);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                // The last button argument is the set of buttons still held, so it is empty on the
                // release.
                QMouseEvent event(type, QPointF(5, 5), button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                  Qt::NoModifier);
                // Events are created accepted. Ignoring this one first makes isAccepted() show
                // that the view took it, even while the command is disabled.
                event.ignore();
                QCoreApplication::sendEvent(view, &event);
                EXPECT_TRUE(event.isAccepted()) << name;
            }
            EXPECT_EQ(runs.count(), enabled ? 1 : 0) << name << " runs on the press only, while enabled";
        }
    }
}

TEST_F(HTMLViewTest, TheContextMenuAndTheFindCommandsAreLeftToTheOwner)
{
    QSignalSpy asked(view, &HTMLView::contextMenuRequested);
    // The local and the global point differ on purpose, so that the check below proves the signal
    // carries the global one, where a menu would be opened.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 6), QPoint(105, 206));
    event.ignore();
    QCoreApplication::sendEvent(view, &event);
    EXPECT_TRUE(event.isAccepted());
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toPoint(), QPoint(105, 206));

    FindInterface *find = view;
    EXPECT_EQ(find->findTarget(), nullptr);
    EXPECT_FALSE(view->acceptDrops());
    EXPECT_EQ(view->sizePolicy(), QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));
    // With this policy the web page reports a clicked link by signal and does not load it.
    EXPECT_EQ(view->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
}

} // namespace
