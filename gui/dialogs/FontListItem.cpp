/*
 * Draws one row of a font combo's list: the family name in the painter's current font, then sample
 * letters in the family itself. The sample font is built on demand by ensureFont, which both
 * font() and paint() call first, so a long list costs no fonts until rows are shown.
 */
#include "FontListItem.h"

#include "FontCombo.h"

#include <gui/q3/Q3ListBox.h>

#include <QPainter>

namespace {

const char *const symbolMarks[] = {"Ornaments", "Wingdings", "Webdings", "Dingbats", "Symbol", "Marlett",
                                   "Monotype Sorts", "Outlook", "Giddyup Thangs", "SuppOrnaments", "Carta",
                                   "Almanac"};

// The baseline that centres one line of the font in the 20-pixel row.
int baseline(const QFontMetrics &fm)
{
    // With a line spacing of 16, an ascent of 12 and no leading, this gives 12 + 0 + 2 = 14; a
    // line taller than 20 moves up instead.
    return fm.ascent() + fm.leading() - (fm.lineSpacing() - 20) / 2;
}

} // namespace

FontListItem::FontListItem(const QString &family, FontCombo *owner)
    : Q3ListBoxItem(owner ? owner->listBox() : nullptr), familyName(family), combo(owner)
{
    setText(family);
}

FontListItem::~FontListItem() = default;

// The symbol flag is decided here too, so isSymbol() stays false until the first call.
void FontListItem::ensureFont()
{
    if (sample)
        return;
    sample = std::make_unique<QFont>(familyName);
    for (const char *mark : symbolMarks)
        if (familyName.contains(QLatin1String(mark))) {
            symbol = true;
            break;
        }
    sample->setPointSize(12);
}

const QFont &FontListItem::font()
{
    ensureFont();
    return *sample;
}

int FontListItem::height(const Q3ListBox *) const { return 20; }

void FontListItem::paint(QPainter *p)
{
    ensureFont();
    sample->setPixelSize(12);
    const QFontMetrics fm = p->fontMetrics();
    const int w = fm.horizontalAdvance(text());
    p->drawText(3, baseline(fm), text());
    p->setFont(*sample);
    p->drawText(w + 13, baseline(p->fontMetrics()), QStringLiteral("ABCDEFGHI"));
    if (separator && listBox()) {
        const int width = listBox()->visibleWidth();
        p->setPen(listBox()->palette().color(QPalette::Mid));
        p->drawLine(0, 19, width, 19);
        p->drawLine(0, 17, width, 17);
    }
}
