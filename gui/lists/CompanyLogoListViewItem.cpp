/*
 * Draws rows that show a company logo in column 0 and, unless the row is the first group, a
 * 30-pixel band above it closed by a grid line. The height set in updateHeight() and the positions
 * in paintCell() rest on the same margins, so they have to change together. The rows hold pointers
 * into one logo cache and own no pixmaps.
 */
#include "CompanyLogoListViewItem.h"

#include <gui/packages/VendorLogos.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3Header.h>
#include <gui/q3/Q3ListView.h>

#include <QMap>
#include <QPainter>

namespace {

// The key is the company alone, so the font of the first caller decides the pixmap for all later
// ones. Later inserts don't move a QMap's entries, which keeps the returned address valid.
const QPixmap *cachedLogo(const QString &company, const QFont &font)
{
    static QMap<QString, QPixmap> logos;
    auto found = logos.find(company);
    if (found == logos.end())
        found = logos.insert(company, companyLogoPixmap(company, font));
    return &*found;
}

} // namespace

CompanyLogoListViewItem::CompanyLogoListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &companyName)
    : CorvelListViewItem(parent, after), logoPixmap(cachedLogo(companyName, parent->font()))
{
    setText(0, companyName);
}

void CompanyLogoListViewItem::setFirstGroup(bool first)
{
    if (firstGroup == first)
        return;
    firstGroup = first;
    setup();
}

const QPixmap *CompanyLogoListViewItem::pixmap(int column) const
{
    return column == 0 ? logoPixmap : nullptr;
}

void CompanyLogoListViewItem::setOpen(bool open)
{
    if (open)
        CorvelListViewItem::setOpen(true);
}

void CompanyLogoListViewItem::updateHeight()
{
    setHeight(logoPixmap->height() + 50 + (firstGroup ? 0 : 30));
}

void CompanyLogoListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int)
{
    const int h = height();
    p->fillRect(QRect(QPoint(0, 0), QPoint(width - 1, h - 1)), cg.base());
    if (!firstGroup) {
        p->setPen(gridLineColor(listView()->palette()));
        p->drawLine(0, 30, width - 1, 30);
    }
    if (column != 0)
        return;
    const int pos = listView()->header()->sectionPos(0);
    // Counted from the bottom: a logo 40 high starts at 30 in a first group's row of 90, and at 60
    // in any other row of 120.
    const QPoint corner(20 - pos, h - logoPixmap->height() - 20);
    if (themeStyleSheetActive) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(255, 255, 255));
        p->drawRoundedRect(QRect(10 - pos, h - logoPixmap->height() - 30, logoPixmap->width() + 20,
                                 logoPixmap->height() + 20),
                           10, 10);
        p->restore();
    }
    p->drawPixmap(corner, *logoPixmap);
}
