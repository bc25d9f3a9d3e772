#include "SymbolTreeWidget.h"
#include "SymbolTreeItem.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/paint/FillStyle.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QTreeWidgetItemIterator>

SymbolTreeWidget::SymbolTreeWidget(QWidget *parent) : CorvelTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemActivated, this, &SymbolTreeWidget::itemActivated);
    updateEmptyMessage();
}

void SymbolTreeWidget::setQuery(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString first = parts.isEmpty() ? QString() : parts.takeFirst();
    if (first == firstWord && parts == words)
        return;
    firstWord = first;
    words = parts;
    refresh();
    updateEmptyMessage();
}

void SymbolTreeWidget::goToDefinition()
{
    itemActivated(currentItem(), 0);
}

void SymbolTreeWidget::refresh()
{
    uint32_t symbols = 0;
    uint32_t items = 0;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        ++items;
        if (dynamic_cast<SymbolTreeSymbolItem *>(*it))
            ++symbols;
    }
    emit refreshed(symbols, items);
}

void SymbolTreeWidget::itemActivated(QTreeWidgetItem *item, int)
{
    if (auto *symbol = dynamic_cast<SymbolTreeSymbolItem *>(item))
        emit symbolActivated(symbol);
}

void SymbolTreeWidget::updateEmptyMessage()
{
    setEmptyMessage(firstWord.isEmpty() ? QStringLiteral("No search filter specified") : QString(), 0xF21, -1);
}

void SymbolTreeWidget::applySettings(const char *scopeKey, const QString &fallbackScope, const char *groupKey)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *scope = settings ? settings->builtinValue(QLatin1String(scopeKey)) : nullptr;
    EnvironmentPropertyValue *group = settings ? settings->builtinValue(QLatin1String(groupKey)) : nullptr;
    documentScope = (scope ? scope->effectiveValue() : fallbackScope) == QLatin1String("Document");
    groupByKind = group && group->boolValue();
}

void SymbolTreeWidget::showMatchCount(SearchBox *searchBox, uint32_t symbols)
{
    CorvelLineEdit *edit = searchBox->lineEdit();
    if (edit->text().isEmpty())
        edit->setBadgeText(QString());
    else if (symbols != 0)
        edit->setBadgeText(QString::number(symbols) + QStringLiteral(" symbols"));
    else
        edit->setBadgeText(QStringLiteral("No match"), FillStyle(0xF01));
}
