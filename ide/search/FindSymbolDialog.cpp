/*
 * Builds the pop-up and links its parts: a typed text goes by signal to the tree as the query, the
 * tree answers with its refreshed signal, and the dialog then picks a row and sizes itself to the
 * rows. Focus stays in the line edit; keys it leaves unhandled climb to the dialog, which moves
 * through the tree or hides. Closing, activating a symbol and Escape end in the same setVisible
 * override, which empties the text and the tree. A change to either setting is read again and
 * followed by a refresh.
 */
#include "FindSymbolDialog.h"
#include "SymbolTreeItem.h"
#include "SymbolTreeWidget.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/TreeNavigation.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QKeyEvent>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
const char scopeKey[] = "Windows/Find Symbol Dialog/Scope";
const char groupKey[] = "Windows/Find Symbol Dialog/Group Symbols";
const int pageRows = 20;

// Null without current settings, so callers test the result before connecting to it.
EnvironmentPropertyValue *setting(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
}
} // namespace

FindSymbolDialog::FindSymbolDialog(QWidget *parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
{
    setFrameStyle(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    search = new SearchBox(this, nullptr, SearchBox::CloseButton);
    connect(search, &SearchBox::closeClicked, this, &QWidget::close);
    search->setHintText(QStringLiteral("Search Symbols"));
    search->lineEdit()->setHintShownWhileFocused(true);
    layout->addWidget(search, 0, Qt::AlignTop);
    tree = new SymbolTreeWidget(this);
    applyScope();
    applyGrouping();
    // The tree must not take the focus, or typing would stop reaching the line edit.
    tree->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(tree);
    tree->hide();
    connect(tree, &SymbolTreeWidget::refreshed, this, &FindSymbolDialog::refreshed);
    // QWidget::hide calls the virtual setVisible, so activating a symbol also empties the dialog.
    connect(tree, &SymbolTreeWidget::symbolActivated, this, &QWidget::hide);
    connect(search->lineEdit(), &QLineEdit::textChanged, tree, &SymbolTreeWidget::setQuery);
    if (EnvironmentPropertyValue *value = setting(scopeKey))
        connect(value, &EnvironmentPropertyValue::changed, this, &FindSymbolDialog::scopeChanged);
    if (EnvironmentPropertyValue *value = setting(groupKey))
        connect(value, &EnvironmentPropertyValue::changed, this, &FindSymbolDialog::styleChanged);
    setFocusProxy(search->lineEdit());
}

void FindSymbolDialog::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    if (visible)
        return;
    // Clearing a filled line edit sends an empty query to the tree through textChanged, so the
    // tree is emptied after it.
    search->lineEdit()->clear();
    tree->clear();
}

void FindSymbolDialog::setSearchText(const QString &text)
{
    search->lineEdit()->setText(text);
}

void FindSymbolDialog::applyScope()
{
    tree->readScope(scopeKey, QStringLiteral("Document"));
}

void FindSymbolDialog::applyGrouping()
{
    tree->readGrouping(groupKey);
}

void FindSymbolDialog::scopeChanged()
{
    applyScope();
    tree->refresh();
}

void FindSymbolDialog::styleChanged()
{
    applyGrouping();
    tree->refresh();
}

// Works out two results in one pass: the row to make current and, in rowHeight, the tallest icon,
// so the pass goes on after a row is chosen. For the query "set" with "reset" before "Settings",
// the first is noted as containing and the second is chosen as the prefix match; an empty query is
// found at 0 in the first symbol and picks it.
void FindSymbolDialog::chooseCurrentSymbol(int &rowHeight)
{
    QString query = search->lineEdit()->text();
    // Only the first word is compared: "set value" looks for "set".
    const int blank = query.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        query.truncate(blank);
    QTreeWidgetItem *chosen = tree->currentItem();
    QTreeWidgetItem *firstSymbol = nullptr;
    QTreeWidgetItem *containing = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        auto *symbol = dynamic_cast<SymbolTreeSymbolItem *>(*it);
        if (!symbol)
            continue;
        const QIcon icon = symbol->icon(0);
        if (!icon.isNull())
            rowHeight = qMax(rowHeight, icon.pixmap(tree->iconSize()).height());
        if (!firstSymbol)
            firstSymbol = symbol;
        if (chosen)
            continue;
        const int at = symbol->name().indexOf(query, 0, Qt::CaseInsensitive);
        if (at == 0)
            chosen = symbol;
        else if (at > 0 && !containing)
            containing = symbol;
    }
    if (!chosen)
        chosen = containing ? containing : firstSymbol;
    tree->setCurrentItem(chosen);
}

void FindSymbolDialog::refreshed(uint32_t symbols, uint32_t items)
{
    const int searchHeight = search->sizeHint().height();
    if (items != 0) {
        int rowHeight = tree->fontMetrics().lineSpacing();
        chooseCurrentSymbol(rowHeight);
        // At most 20 rows are shown at once: with a row height of 16, 3 items give 54 pixels and
        // 50 items give 360.
        tree->setFixedHeight((rowHeight + 2) * int(qMin<uint32_t>(items, 20)));
        setFixedHeight(searchHeight + tree->height());
        tree->show();
    } else {
        setFixedHeight(searchHeight);
        tree->hide();
    }
    SymbolTreeWidget::showMatchCount(search, symbols);
}

void FindSymbolDialog::keyPressEvent(QKeyEvent *event)
{
    const QTreeWidgetItemIterator::IteratorFlags shown = QTreeWidgetItemIterator::NotHidden;
    switch (event->key()) {
    case Qt::Key_Escape: setVisible(false); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: tree->goToDefinition(); break;
    case Qt::Key_Home: treeMoveCurrentToFirst(tree, shown); break;
    case Qt::Key_End: treeMoveCurrentToLast(tree, shown); break;
    case Qt::Key_Up: treeMoveCurrentUp(tree, 1, shown); break;
    case Qt::Key_Down: treeMoveCurrentDown(tree, 1, shown); break;
    case Qt::Key_PageUp: treeMoveCurrentUp(tree, pageRows, shown); break;
    case Qt::Key_PageDown: treeMoveCurrentDown(tree, pageRows, shown); break;
    // Other keys stay unaccepted so that Qt can pass them on.
    default: event->ignore(); return;
    }
    event->accept();
}
