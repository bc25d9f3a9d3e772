#pragma once
// How a history menu shows a bookmark: the title row it falls under (by a group column), its entry
// text (by an entry style) and its tool tip.
#include <QString>

class Bookmark;

class BookmarkPresenter
{
public:
    BookmarkPresenter(int groupColumn, int entryStyle) : group(groupColumn), style(entryStyle) {}
    virtual ~BookmarkPresenter() = default;

    virtual QString groupText(const Bookmark &bookmark) const;
    virtual QString itemText(const Bookmark &bookmark) const;
    virtual QString itemTip(const Bookmark &bookmark) const;

    int groupColumn() const { return group; }
    int entryStyle() const { return style; }

private:
    const int group;
    const int style;
};
