#pragma once
// The preview under a news row of a flat history list: the item's content with its publication date
// and feed in grey, laid out to the list's width; it cannot be selected.
#include <gui/lists/CorvelListViewItem.h>
#include <gui/q3/Q3SimpleRichText.h>
#include <project/diagnostics/Bookmark.h>

class RichTextItem : public CorvelListViewItem
{
public:
    RichTextItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark);

    const Bookmark &bookmark() const { return place; }
    QString html() const { return text; }
    int layoutWidth() const { return lastWidth; }
    // The laid-out preview, drawn at (32, 4) in the row.
    const Q3SimpleRichText &richText() const { return document; }
    // Lays the document out to the row width, when that changed; the row's height follows.
    void fitToWidth(int width);
    // Whether a bookmark's content is worth a preview.
    static bool hasPreview(const Bookmark &bookmark);

    void setup() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    Bookmark place;
    QString text;
    Q3SimpleRichText document;
    int lastWidth = -1;
    int richTextHeight = -1;
};
