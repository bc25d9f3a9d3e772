#include "FontCombo.h"

#include "FontDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFontDatabase>
#include <QLineEdit>

FontCombo::FontCombo(QWidget *parent, const char *name) : QComboBox(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    setMaxVisibleItems(12);
    setFocusPolicy(Qt::TabFocus);
    view()->setMinimumWidth(270);
    view()->installEventFilter(this);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, QOverload<int>::of(&FontCombo::fontActivated));
    connect(this, &QComboBox::textActivated, this, QOverload<const QString &>::of(&FontCombo::fontActivated));
    connect(this, QOverload<int>::of(&QComboBox::highlighted), this, &FontCombo::fontHighlighted);
    QFontDatabase database;
    QStringList fixed;
    for (const QString &family : database.families())
        if (database.isFixedPitch(family))
            fixed.append(family);
    setFonts(fixed);
}

void FontCombo::addFamily(const QString &family, int index, bool isRecent, bool isRecentEnd)
{
    insertItem(index, family);
    // Symbol faces would show their symbols instead of the name.
    if (preview && !symbolFonts.contains(family))
        setItemData(index, QFont(family), Qt::FontRole);
    setItemData(index, isRecent, RecentRole);
    setItemData(index, isRecentEnd, RecentEndRole);
}

void FontCombo::setFonts(const QStringList &families)
{
    clear();
    for (const QString &family : families)
        addFamily(family, count(), false, false);
    rebuildRecent();
}

void FontCombo::setRecentFonts(const QStringList &families)
{
    recent = families;
    rebuildRecent();
}

void FontCombo::rebuildRecent()
{
    for (int i = count() - 1; i >= 0; --i)
        if (itemData(i, RecentRole).toBool())
            removeItem(i);
    for (int i = 0; i < recent.size(); ++i)
        addFamily(recent.at(i), i, true, i == recent.size() - 1);
}

void FontCombo::setSymbolFonts(const QStringList &families)
{
    symbolFonts = families;
}

void FontCombo::setPreview(bool on)
{
    preview = on;
}

void FontCombo::setSelectedFont(const QFont &font)
{
    selected = font;
    setEditText(font.family());
}

void FontCombo::addRecentFont(const QString &family)
{
    recent.removeAll(family);
    recent.prepend(family);
    while (recent.size() > maximumRecent)
        recent.removeLast();
    rebuildRecent();
    setCurrentIndex(0);
}

void FontCombo::report()
{
    emit fontSelected(selected);
    emit familySelected(selected.family());
}

void FontCombo::fontActivated(int index)
{
    if (index < 0 || index >= count())
        return;
    selected.setFamily(itemText(index));
    addRecentFont(selected.family());
    report();
}

void FontCombo::fontActivated(const QString &) {}

void FontCombo::fontHighlighted(int index)
{
    if (keyNavigating && lineEdit())
        lineEdit()->setText(itemText(index));
    keyNavigating = false;
}

void FontCombo::chooseOtherFont()
{
    bool ok = false;
    selected = FontDialog::getFont(&ok, selected, false, this);
    if (!ok)
        return;
    addRecentFont(selected.family());
    report();
}

bool FontCombo::eventFilter(QObject *watched, QEvent *event)
{
    keyNavigating = watched == view() && event->type() == QEvent::KeyPress;
    return QComboBox::eventFilter(watched, event);
}
