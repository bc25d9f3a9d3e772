// The main window of the assembled IDE keeps the size the user gave it when every debug window is
// opened: docked windows never make it wider or taller, and each stays inside it.
#include "AssembledIdeFixture.h"

#include <WindowScreenshot.h>

#include <gui/groups/WindowGroup.h>

#include <QSplitter>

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
    EXPECT_GT(openEveryDebugWindow(window.get()), 20);
    saveWindowScreenshot(window.get(), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    EXPECT_LE(window->minimumSizeHint().width(), size.width());
    EXPECT_LE(window->minimumSizeHint().height(), size.height());
    EXPECT_EQ(window->size(), size) << window->width() << " x " << window->height();
    EXPECT_EQ(docksOutside(window.get()), QStringList());
}

// The window groups of a column hold their splitter's handles no further than their windows need, so
// the Properties window can be given most of its column by dragging the handles above it.
TEST_P(WindowFitsTheScreen, TheRightColumnsHandlesGiveThePropertiesWindowMostOfTheColumn)
{
    assemble();
    window->resize(GetParam());
    QApplication::processEvents();
    WindowGroup *group = WindowGroup::findGroup("DockRightBottom");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->findChild<QWidget *>(QStringLiteral("$ide_properties_window")), nullptr);
    auto *column = qobject_cast<QSplitter *>(group->parentWidget());
    ASSERT_NE(column, nullptr);
    const int height = column->height();
    column->setSizes({0, 0, height});
    QApplication::processEvents();
    EXPECT_GT(group->height(), height / 2) << group->height() << " of " << height;
    saveWindowScreenshot(window.get(), QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowFitsTheScreen, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
