/*
 * Keeps one list box holding two groups of entries: the recently used families at the top, then
 * the full family list. Activating an entry or choosing through the standard font dialog updates
 * the selected font, moves its family to the front of the recent ones and emits both signals. The
 * event filter and the highlight handler share a flag, so that only keyboard movement in the list
 * changes the edit text.
 */
#include "FontCombo.h"

#include "FontListItem.h"

#include <gui/q3/Q3ListBox.h>

#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>

FontCombo::FontCombo(const QStringList &families, QWidget *parent, const char *name) : Q3ComboBox(true, parent, name)
{
    init();
    setFonts(families);
}

FontCombo::FontCombo(QWidget *parent, const char *name) : Q3ComboBox(true, parent, name)
{
    init();
    QFontDatabase database;
    QStringList fixed;
    for (const QString &family : database.families())
        if (database.isFixedPitch(family))
            fixed.append(family);
    setFonts(fixed);
}

void FontCombo::init()
{
    setInsertionPolicy(NoInsertion);
    setAutoCompletion(true);
    setSizeLimit(12);
    setFocusPolicy(Qt::TabFocus);
    connect(this, QOverload<int>::of(&Q3ComboBox::activated), this, QOverload<int>::of(&FontCombo::fontActivated));
    connect(this, QOverload<const QString &>::of(&Q3ComboBox::activated), this,
            QOverload<const QString &>::of(&FontCombo::fontActivated));
    connect(this, QOverload<int>::of(&Q3ComboBox::highlighted), this, &FontCombo::fontHighlighted);
    listBox()->setFixedWidth(270);
}

FontListItem *FontCombo::fontItem(int index) const
{
    // An index outside the list and an entry of another kind both give null, so callers test the
    // result before using it.
    Q3ListBoxItem *item = listBox()->item(index);
    return item && item->rtti() == FontListItem::Rtti ? static_cast<FontListItem *>(item) : nullptr;
}

void FontCombo::setFonts(const QStringList &families)
{
    clear();
    for (const QString &family : families)
        new FontListItem(family, this);
    if (count() > 0)
        setCurrentItem(0);
}

void FontCombo::setRecentFonts(const QStringList &families)
{
    recent = families;
    rebuildRecentItems();
}

void FontCombo::rebuildRecentItems()
{
    for (int i = 0; i < count();) {
        FontListItem *item = fontItem(i);
        // The index stays put after a removal because the next entry has moved into this row.
        if (item && item->isRecent())
            removeItem(i);
        else
            ++i;
    }
    FontListItem *last = nullptr;
    for (int i = 0; i < recent.size(); ++i) {
        last = new FontListItem(recent.at(i), nullptr);
        last->setRecent(true);
        last->setCombo(this);
        // Inserting at i keeps the recent families in their order, ahead of the full list.
        listBox()->insertItem(last, i);
    }
    if (last)
        last->setSeparator(true);
    listBox()->triggerUpdate(true);
}

void FontCombo::setSymbolFonts(const QStringList &families)
{
    symbols = families;
}

void FontCombo::setPreview(bool on)
{
    previewing = on;
}

void FontCombo::setSelectedFont(const QFont &font)
{
    selected = font;
}

void FontCombo::addRecentFont(const QString &family)
{
    // Removing the family first keeps it from appearing twice: with A, B, C stored, adding C gives
    // C, A, B.
    recent.removeAll(family);
    recent.prepend(family);
    while (recent.size() > maximumRecent)
        recent.removeLast();
    rebuildRecentItems();
    setCurrentItem(0);
}

void FontCombo::report()
{
    emit fontSelected(selected);
    emit familySelected(selected.family());
}

void FontCombo::fontActivated(int index)
{
    FontListItem *item = fontItem(index);
    if (!item)
        return;
    // The family is copied out of the item before addRecentFont, whose rebuild removes the recent
    // entries, possibly including this one.
    selected.setFamily(item->font().family());
    addRecentFont(selected.family());
    report();
}

void FontCombo::fontActivated(const QString &) {}

void FontCombo::fontHighlighted(int index)
{
    FontListItem *item = fontItem(index);
    if (keyNavigating && item && lineEdit())
        lineEdit()->setText(item->font().family());
    keyNavigating = false;
}

void FontCombo::chooseOtherFont()
{
    bool ok = false;
    // A cancelled dialog returns the font it was given, so the selection survives and nothing is
    // reported.
    selected = QFontDialog::getFont(&ok, selected, this);
    if (!ok)
        return;
    addRecentFont(selected.family());
    report();
}

bool FontCombo::eventFilter(QObject *watched, QEvent *event)
{
    // Recomputed for each event before the base class handles it, so a highlight caused by the
    // mouse finds the flag cleared.
    keyNavigating = (watched == listBox() || watched == listBox()->viewport()) && event->type() == QEvent::KeyPress;
    return Q3ComboBox::eventFilter(watched, event);
}
