// The main window of the assembled IDE keeps the size the user gave it when every debug window is
// opened: docked windows never make it wider or taller, and each stays inside it.
#include "AssembledIdeFixture.h"

#include <gui/shell/CorvelDockWindow.h>

#include <WindowScreenshot.h>

#include <QMenu>
#include <QMenuBar>

namespace {

QString plainText(const QAction *action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).trimmed();
}

QMenu *submenu(const QList<QAction *> &actions, const QString &title)
{
    for (QAction *action : actions)
        if (action->menu() && plainText(action) == title)
            return action->menu();
    return nullptr;
}

} // namespace

class WindowFitsTheScreen : public AssembledIdeTest, public ::testing::WithParamInterface<QSize>
{
};

TEST_P(WindowFitsTheScreen, EveryDebugWindowOpenLeavesTheMainWindowItsSize)
{
    const QSize size = GetParam();
    assemble();
    window->resize(size);
    QApplication::processEvents();
    ASSERT_EQ(window->size(), size);
    QMenu *view = submenu(window->menuBar()->actions(), "View");
    ASSERT_NE(view, nullptr);
    emit view->aboutToShow();
    QMenu *debugWindows = submenu(view->actions(), "Debug Windows");
    ASSERT_NE(debugWindows, nullptr);
    emit debugWindows->aboutToShow();
    int opened = 0;
    for (QAction *entry : debugWindows->actions()) {
        // Quick Watch is a dialog, not a window of the layout.
        if (entry->menu() || entry->isSeparator() || !entry->isEnabled() || plainText(entry) == "Quick Watch")
            continue;
        entry->trigger();
        QApplication::processEvents();
        ++opened;
    }
    EXPECT_GT(opened, 20);
    QApplication::processEvents();
    saveWindowScreenshot(window.get(), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    EXPECT_LE(window->minimumSizeHint().width(), size.width());
    EXPECT_LE(window->minimumSizeHint().height(), size.height());
    EXPECT_EQ(window->size(), size) << window->width() << " x " << window->height();
    QStringList outside;
    const QRect inside = window->rect();
    for (CorvelDockWindow *dock : window->findChildren<CorvelDockWindow *>())
        if (dock->isVisible() && !dock->isWindow() &&
            !inside.contains(QRect(dock->mapTo(window.get(), QPoint(0, 0)), dock->size())))
            outside << dock->windowTitle();
    EXPECT_EQ(outside, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitsTheScreen, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
