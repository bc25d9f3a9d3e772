#pragma once
// A row showing formatted text, as high as the text needs.
#include "CorvelListViewItem.h"

#include <gui/q3/Q3SimpleRichText.h>

class RichTextItem : public CorvelListViewItem
{
public:
    RichTextItem(Q3ListView *parent, Q3ListViewItem *after, const QString &richText);

    void setup() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    int textHeight() const { return richTextHeight; }

private:
    Q3SimpleRichText richText;
    int richTextHeight = 0;
};
