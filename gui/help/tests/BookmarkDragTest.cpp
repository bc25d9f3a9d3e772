// Dragging bookmarks: the help contents' bookmark entries carry the whole bookmark and its URL,
// and the receiving side reads either back.
#include <gui/help/BookmarkDragObject.h>
#include <gui/help/ContentsListView.h>
#include <gui/lists/ContentsListViewItem.h>

#include <QUrl>

#include <gtest/gtest.h>
#include <memory>

// One bookmark goes the whole way: its row is selected, the tree makes the drag object, both
// formats are asked for, and the record is decoded into an empty Bookmark for comparison.
TEST(BookmarkDrag, AContentsBookmarkEntryCarriesItsBookmarkAndItsUrl)
{
    ContentsListView tree(nullptr, "contents");
    auto *group = new ContentsListViewItem(&tree, "Libraries", QString());
    // The numbers differ on purpose: 12 comes back as the line, 2 as the fill and 4 as the rating,
    // so two swapped fields would show.
    Bookmark document("http://example.org/lib/manual.htm", 12, 3, "Library Manual", 0, 2, 4, "Docs", 0);
    document.setCategory("Manuals");
    document.setTags(QStringList{"lib", "manual"});
    document.setPublished(QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    auto *entry = new ContentsListViewItem(group, document);

    tree.setSelected(group, true);
    EXPECT_EQ(tree.dragObject(), nullptr) << "a heading without an address drags nothing";
    tree.setSelected(entry, true);
    std::unique_ptr<Q3DragObject> drag(tree.dragObject());
    auto *carried = dynamic_cast<BookmarkDragObject *>(drag.get());
    // The cast gives null for another kind of drag object, so the test has to stop here before the
    // pointer is used.
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->source(), &tree);
    EXPECT_EQ(carried->pixmapHotSpot(), QPoint(11, 11));

    EXPECT_STREQ(carried->format(0), "x-tavisk/tavisk-bookmark-item");
    EXPECT_STREQ(carried->format(1), "text/uri-list");
    // Formats are numbered from 0 and a null name ends the list, so this proves that there are
    // exactly two.
    EXPECT_EQ(carried->format(2), nullptr);
    EXPECT_TRUE(carried->provides("x-tavisk/tavisk-bookmark-item"));
    EXPECT_FALSE(carried->provides("x-tavisk/tavisk-bookmark-itemx")) << "the whole name, not a prefix";
    EXPECT_TRUE(carried->provides("text/uri-list"));
    EXPECT_TRUE(carried->encodedData("image/png").isEmpty());
    EXPECT_EQ(carried->urls(), QList<QUrl>{QUrl("http://example.org/lib/manual.htm")});
    // Only the start is compared, because a URI list ends its lines with a line break.
    EXPECT_TRUE(carried->encodedData("text/uri-list").startsWith("http://example.org/lib/manual.htm"));

    Bookmark dropped;
    ASSERT_TRUE(BookmarkDragObject::decode(carried, dropped));
    EXPECT_EQ(dropped.url(), document.url());
    EXPECT_EQ(dropped.title(), "Library Manual");
    EXPECT_EQ(dropped.line(), 12);
    EXPECT_EQ(dropped.rating(), 4);
    EXPECT_EQ(dropped.fill(), 2);
    EXPECT_EQ(dropped.channel(), "Docs");
    EXPECT_EQ(dropped.category(), "Manuals");
    EXPECT_EQ(dropped.tags(), document.tags());
    EXPECT_EQ(dropped.published(), document.published());
    EXPECT_NE(dropped.uuid(), document.uuid()) << "the identity stays behind: a drop is a new entry";
}

TEST(BookmarkDrag, DecodingTakesTheFirstUriOrNothing)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/work/main.c"), QUrl::fromLocalFile("/work/other.c")});
    Bookmark dropped;
    ASSERT_TRUE(BookmarkDragObject::canDecode(&files));
    ASSERT_TRUE(BookmarkDragObject::decode(&files, dropped));
    // A plain URI carries neither title nor position: the address doubles as the title, and line
    // and column become -1.
    EXPECT_EQ(dropped.url(), "file:///work/main.c");
    EXPECT_EQ(dropped.title(), "file:///work/main.c");
    EXPECT_EQ(dropped.line(), -1);
    EXPECT_EQ(dropped.column(), -1);

    QMimeData text;
    text.setText("just words");
    // Filled in beforehand, so that a failed decode which still wrote to its target would be
    // noticed.
    Bookmark untouched("/kept.c", 4, 1, "kept", 0);
    EXPECT_FALSE(BookmarkDragObject::canDecode(&text));
    EXPECT_FALSE(BookmarkDragObject::decode(&text, untouched));
    EXPECT_EQ(untouched.url(), "/kept.c");

    QMimeData damaged;
    // The format name is right and only the content is too short, so the failure comes from
    // reading the record. The length 2 is given because a zero byte would otherwise end the text.
    damaged.setData("x-tavisk/tavisk-bookmark-item", QByteArray("\x00\x00", 2));
    EXPECT_FALSE(BookmarkDragObject::decode(&damaged, untouched)) << "a cut-off record is no bookmark";
    EXPECT_EQ(untouched.title(), "kept");
}
