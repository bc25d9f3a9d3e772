// The file map's list in the search path dialog: file mappings first, then directory mappings,
// deleted by key, by menu or all at once, on a copy of the session's map.
#include <debug/PathMapEdit.h>

#include <gui/q3/Q3Header.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
QStringList rows(PathMapEdit &edit)
{
    QStringList texts;
    for (Q3ListViewItem *row = edit.firstChild(); row; row = row->nextSibling())
        texts << row->text(0) + ' ' + row->text(1) + ' ' + row->text(2);
    return texts;
}

// The texts of the next pop-up menu, which is closed unchosen.
QStringList menuTexts(const std::function<void()> &open)
{
    QStringList texts;
    QTimer::singleShot(50, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *entry : menu->actions())
                texts << entry->text();
            menu->close();
        }
    });
    open();
    return texts;
}
} // namespace

TEST(PathMapEdit, ListsTheMappingsAndDeletesThemOnItsCopy)
{
    DebugSearchFileMap session;
    session.setFromStringList({"/p/q/f.c", "/r/q/f.c", "/gone.c", ""});
    PathMapEdit edit(session, nullptr, "map");
    EXPECT_TRUE(edit.header()->isHidden());
    EXPECT_EQ(rows(edit), (QStringList{"/gone.c -> [File does not exist]", "/p/q/f.c -> /r/q/f.c", "/p -> /r"}));

    EXPECT_EQ(menuTexts([&] { edit.contextMenuRequested(edit.firstChild(), QPoint(10, 10), 0); }),
              (QStringList{"&Delete Mapping", "", "Delete &All Mappings"}));
    EXPECT_EQ(menuTexts([&] { edit.contextMenuRequested(nullptr, QPoint(10, 10), 0); }),
              QStringList{"Delete &All Mappings"});

    edit.setCurrentItem(edit.lastItem());
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(rows(edit), (QStringList{"/gone.c -> [File does not exist]", "/p/q/f.c -> /r/q/f.c"}))
        << "Delete on a directory row removes that mapping only";
    edit.deleteAllMappings();
    EXPECT_EQ(edit.childCount(), 0);
    EXPECT_TRUE(edit.pathMap().toStringList().isEmpty());
    edit.deleteAllMappings();
    edit.deleteCurrentMapping();  // an empty map and no current row: nothing to do
    EXPECT_EQ(session.toStringList().size(), 4) << "the session's own map is untouched";
    EXPECT_EQ(session.directoryMap().size(), 1);
}
