// The explorer's columns in the IDE a user starts on the example, on the screens of small laptops:
// every name shown whole before the number columns get their share, and none reaching out of the view.
#include "ExplorerCutNames.h"

#include <startup/tests/window/AssembledIdeFixture.h>

#include <projectexplorer/ProjectListView.h>
#include <projectexplorer/ProjectWindow.h>

#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListViewItem.h>

#include <EventLoopWait.h>
#include <QTest>
#include <WindowScreenshot.h>

class ExplorerColumnsFit : public AssembledIdeTest, public ::testing::WithParamInterface<QSize>
{
protected:
    static int headerLength(ProjectListView *list)
    {
        int length = 0;
        for (int column = 0; column < list->columns(); ++column)
            length += list->columnWidth(column);
        return length;
    }
};

TEST_P(ExplorerColumnsFit, NamesComeFirstAndTheNumbersTakeWhatIsLeft)
{
    const QSize size = GetParam();
    assemble();
    window->resize(size);
    ASSERT_TRUE(projectWindow);
    ProjectListView *list = projectWindow->listView();
    // The solution's projects and folders open, as a user opens them to reach the files.
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->itemBelow()) {
        const ProjectItem::ProjectItemKind kind = static_cast<ProjectItem *>(row)->itemKind();
        list->setOpen(row, kind == ProjectItem::Solution || kind == ProjectItem::Project || kind == ProjectItem::Folder);
    }
    ASSERT_TRUE(waitProcessingEvents([&] { return list->childCount() > 0 && list->isVisible(); }, 10000));
    list->ensureItemVisible(list->lastItem());
    // The rows measure themselves as they are first painted; the share follows.
    QTest::qWait(200);
    saveWindowScreenshot(window.get(), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));

    QStringList names;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->itemBelow())
        names << row->text(0);
    ASSERT_TRUE(names.contains("main.c") && names.contains("format.h")) << names.join('|').toStdString();
    EXPECT_EQ(explorerCutNames(list), QStringList()) << "view " << list->viewport()->width();
    EXPECT_LE(headerLength(list), list->viewport()->width()) << "no column reaches out of the view";
    EXPECT_EQ(list->columnText(1), "=Code");
    EXPECT_EQ(list->columnText(2), "=Data+RO");

    // A view too narrow for numbers and names keeps the names whole and gives the numbers the rest;
    // a wide one gives the numbers all they want and the excess to the names.
    for (const int width : {240, 900}) {
        list->resize(width, list->height());
        QTest::qWait(100);
        const int view = list->viewport()->width();
        EXPECT_EQ(explorerCutNames(list), QStringList()) << "view " << view;
        EXPECT_EQ(headerLength(list), view);
        if (width == 900) {
            EXPECT_EQ(list->columnWidth(1), list->firstChild()->width(list->fontMetrics(), list, 1));
            EXPECT_GT(list->columnWidth(0), list->columnWidth(1));
        }
        saveWindowScreenshot(list, QStringLiteral("explorer-%1").arg(width));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ExplorerColumnsFit, ::testing::Values(QSize(1024, 768), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
