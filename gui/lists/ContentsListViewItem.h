#pragma once
// An entry of the help contents: the title, the URL as stored in column 1, the topic number by which
// the word index names the page, and the bookmark the entry was made from. PDF files and
// "external-file:" links open outside the help window, on a double click.
#include "CorvelListViewItem.h"

#include <project/diagnostics/Bookmark.h>

class FileTypes;
class QDataStream;

class ContentsListViewItem : public CorvelListViewItem
{
public:
    // A top-level title row after the last top-level entry.
    ContentsListViewItem(Q3ListView *parent, const QString &title, const QString &url);
    // A link row after the parent's last child.
    ContentsListViewItem(Q3ListViewItem *parent, const QString &title, const QString &url);
    ContentsListViewItem(Q3ListViewItem *parent, const Bookmark &bookmark);
    // An open title row after `after`, with a third text in column 2.
    ContentsListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &title, const QString &url,
                         const QString &third);
    // That title row, appended after the parent's last child.
    static ContentsListViewItem *newContentsItem(Q3ListViewItem *parent, const QString &title, const QString &url,
                                                 const QString &third);
    ~ContentsListViewItem() override;

    QString title() const { return text(0); }
    // Column 1; with the flag, its help address (worked out once and kept).
    QString url(bool resolved = false) const;
    int number() const { return topic; }
    void setNumber(int number) { topic = number; }
    bool opensExternally() const { return external; }
    bool isGroup() const { return group; }
    void setGroup(bool on) { group = on; }
    // A copy of the bookmark the entry was made from (for dragging it).
    Bookmark bookmark() const { return source; }
    // Entries in the order of their help addresses.
    static bool lessByUrl(const ContentsListViewItem *a, const ContentsListViewItem *b) { return a->url(true) < b->url(true); }
    // The entry of the page that holds this entry's anchor: the parent's page for an anchor, else this.
    ContentsListViewItem *pageItem();
    // One node of a compiled contents file with its children; relative URLs lie in the directory.
    void read(QDataStream &stream, const QString &baseDirectory);
    // How deep a compiled file's tree may nest; a deeper one is taken as damaged.
    enum { MaximumDepth = 200 };

    // The registry whose icons file entries show; without one they show the link icon.
    static void setFileTypes(const FileTypes *registry);
    static const FileTypes *fileTypes();

    QString adornmentText(int column, int part) const override;
    const QPixmap *pixmap(int column) const override;

private:
    void setUrl(const QString &url);
    // The view's address table is made again after the tree changed.
    void treeChanged();
    QString iconName() const;
    void read(QDataStream &stream, const QString &baseDirectory, int depth);

    int topic = 0;
    bool external = false;
    mutable QString resolvedUrl;
    Bookmark source;
    bool group = false;
    mutable QPixmap picture;
};
