#pragma once
// An outline entry of an XML document, placed at the line of its element; the outline finds the
// last entry before a line and the first one at it.
#include <QString>
#include <cstdint>

class XMLOutlineListViewItem
{
public:
    XMLOutlineListViewItem(const QString &text, int32_t line) : text(text), itemLine(line) {}

    int32_t line() const { return itemLine; }
    // Offers this item as the last one before `line` or the first one at it.
    void locate(int32_t line, XMLOutlineListViewItem *&lastBefore, XMLOutlineListViewItem *&firstAt);

    QString text;

private:
    int32_t itemLine;
};
