#include "Q3ListBoxItem.h"

#include "Q3ListBox.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

Q3ListBoxItem::Q3ListBoxItem(Q3ListBox *listbox)
{
    if (listbox)
        listbox->insertItem(this);
}

Q3ListBoxItem::Q3ListBoxItem(Q3ListBox *listbox, Q3ListBoxItem *after)
{
    if (listbox)
        listbox->insertItem(this, after);
}

Q3ListBoxItem::~Q3ListBoxItem()
{
    if (box)
        box->itemDestroyed(this);
}

int Q3ListBoxItem::height(const Q3ListBox *) const { return 0; }
int Q3ListBoxItem::width(const Q3ListBox *) const { return 0; }

bool Q3ListBoxItem::isCurrent() const { return box && box->item(box->currentItem()) == this; }

Q3ListBoxItem *Q3ListBoxItem::next() const { return box ? box->item(box->index(this) + 1) : nullptr; }

Q3ListBoxItem *Q3ListBoxItem::prev() const
{
    if (!box)
        return nullptr;
    const int i = box->index(this);
    return i > 0 ? box->item(i - 1) : nullptr;
}

Q3ListBoxText::Q3ListBoxText(Q3ListBox *listbox, const QString &text) : Q3ListBoxItem(nullptr)
{
    setText(text);
    if (listbox)
        listbox->insertItem(this);
}

Q3ListBoxText::Q3ListBoxText(const QString &text) : Q3ListBoxItem(nullptr) { setText(text); }

Q3ListBoxText::Q3ListBoxText(Q3ListBox *listbox, const QString &text, Q3ListBoxItem *after)
    : Q3ListBoxItem(nullptr)
{
    setText(text);
    if (listbox)
        listbox->insertItem(this, after);
}

int Q3ListBoxText::height(const Q3ListBox *box) const
{
    return box ? box->fontMetrics().lineSpacing() + 2 : 0;
}

int Q3ListBoxText::width(const Q3ListBox *box) const
{
    return box ? box->fontMetrics().horizontalAdvance(text()) + 6 : 0;
}

void Q3ListBoxText::paint(QPainter *p)
{
    const int h = height(listBox());
    const QFontMetrics fm = p->fontMetrics();
    p->drawText(3, (h - fm.height()) / 2 + fm.ascent(), text());
}

Q3ListBoxPixmap::Q3ListBoxPixmap(Q3ListBox *listbox, const QPixmap &pixmap, const QString &text)
    : Q3ListBoxItem(nullptr), pm(pixmap)
{
    setText(text);
    if (listbox)
        listbox->insertItem(this);
}

int Q3ListBoxPixmap::height(const Q3ListBox *box) const
{
    const int textHeight = box ? box->fontMetrics().lineSpacing() + 2 : 0;
    return std::max(pm.height() + 2, textHeight);
}

int Q3ListBoxPixmap::width(const Q3ListBox *box) const
{
    const int textWidth = box && !text().isEmpty() ? box->fontMetrics().horizontalAdvance(text()) + 2 : 0;
    return pm.width() + textWidth + 6;
}

void Q3ListBoxPixmap::paint(QPainter *p)
{
    const int h = height(listBox());
    p->drawPixmap(3, (h - pm.height()) / 2, pm);
    if (text().isEmpty())
        return;
    const QFontMetrics fm = p->fontMetrics();
    p->drawText(pm.width() + 5, (h - fm.height()) / 2 + fm.ascent(), text());
}
