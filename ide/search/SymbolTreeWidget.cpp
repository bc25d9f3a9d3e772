/*
 * Turns a search text into language server requests and their answers into tree rows. setQuery()
 * splits the text and calls refresh(), which sends the request and keeps its id; the answer comes
 * back through handleResult() and is dropped unless it carries that id. resultReceived() then
 * marks the matching symbols inside the JSON, builds rows from the marks with addItems(), and
 * restores the selection. The navigation slots work on the current row and pass its URI and
 * position to the main window or the references window.
 */
#include "SymbolTreeWidget.h"
#include "NavigationWindows.h"
#include "ReferencesWindow.h"
#include "SymbolMatching.h"
#include "SymbolTreeItem.h"
#include "SymbolTreeSymbolItemWidget.h"

#include <mainwindow/CorvelWindow.h>

#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerNames.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/widget/CodeEdit.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QTreeWidgetItemIterator>

namespace {

// Null without a window, without a server, or while the server's process is not running, so
// callers need just one check.
LanguageServer::Server *runningServer(CorvelWindow *window)
{
    LanguageServer::Server *server = window ? window->languageServer() : nullptr;
    return server && server->processState() == QProcess::Running ? server : nullptr;
}

LanguageServer::Position startOf(const SymbolTreeSymbolItem &item)
{
    // The position takes the character first and then the line. selectionRange covers the symbol's
    // name, while range may span its whole body, so a jump lands on the name.
    return {item.selectionRange.startCharacter, item.selectionRange.startLine};
}

} // namespace

SymbolTreeWidget::SymbolTreeWidget(QWidget *parent) : CorvelTreeWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemActivated, this, &SymbolTreeWidget::itemActivated);
    connect(this, &QWidget::customContextMenuRequested, this, &SymbolTreeWidget::customContextMenuRequested);
    updateEmptyMessage();
}

SymbolTreeWidget::~SymbolTreeWidget()
{
    // The server must not keep a pointer to a destroyed client. requestServer is a QPointer, so it
    // is null here if the server was deleted first.
    if (requestServer)
        requestServer->forgetClient(this);
}

CorvelWindow *SymbolTreeWidget::mainWindow() const
{
    // The pop-up host is a window of its own: its parent chain still leads to the main window.
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto *window = qobject_cast<CorvelWindow *>(widget))
            return window;
    return nullptr;
}

Path SymbolTreeWidget::currentEditorPath() const
{
    CorvelWindow *window = mainWindow();
    CodeEdit *edit = window ? window->currentCodeEdit(1) : nullptr;
    return edit ? edit->filePath() : Path();
}

void SymbolTreeWidget::setQuery(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // takeFirst() needs a non-empty list. The text "paint  event x" gives the query "paint" and
    // the words "event" and "x"; a text of spaces gives an empty query.
    const QString first = parts.isEmpty() ? QString() : parts.takeFirst();
    if (first == query && parts == words)
        return;
    query = first;
    words = parts;
    // query and words must be set by now, as refresh() reads the query and the answer is filtered
    // with both.
    refresh();
    updateEmptyMessage();
}

void SymbolTreeWidget::refresh()
{
    if (query.isEmpty()) {
        // An answer still on its way no longer matches the id, so it can't refill the cleared
        // tree.
        pendingRequest = -1;
        clear();
        emit refreshed(0, 0);
        return;
    }
    CorvelWindow *window = mainWindow();
    // The request and the reading of its answer both go by documentScope, so a host sets it before
    // it calls refresh().
    if (documentScope) {
        CodeEdit *edit = window ? window->currentCodeEdit(1) : nullptr;
        LanguageServer::Server *server = edit ? runningServer(window) : nullptr;
        if (!server)
            return;
        requestServer = server;
        // The server returns the document's symbols unfiltered; the query is applied to them when
        // the answer arrives.
        pendingRequest = server->documentSymbol(this, LanguageServer::fileNameToUri(edit->filePath()));
    } else if (LanguageServer::Server *server = runningServer(window)) {
        requestServer = server;
        // Just the first word goes to the server. The further words are checked against the
        // answer.
        pendingRequest = server->workspaceSymbol(this, query);
    }
}

void SymbolTreeWidget::handleResult(const QString &method, const JSON::Value &result, int id)
{
    resultReceived(method, result, id);
}

void SymbolTreeWidget::resultReceived(const QString &, const JSON::Value &result, int id)
{
    // Typing quickly leaves several requests open. With requests 7 and 8 sent, pendingRequest is 8
    // and the answer to 7 is ignored, whichever arrives first.
    if (id != pendingRequest)
        return;
    auto *current = dynamic_cast<SymbolTreeItem *>(currentItem());
    // The key has to be taken before clear(), which deletes the current row.
    const QString currentKey = current ? current->qualifiedName() : QString();
    clear();
    QList<QTreeWidgetItem *> topLevel;
    QMap<QString, SymbolTreeItem *> captions;
    if (documentScope) {
        // Prefix matches first, then names that hold the query elsewhere; at most 100 marked.
        const QString lowered = query.toLower();
        // The budget is passed by reference and shared by all top-level symbols, so the limit
        // holds for the whole answer and not for each symbol.
        int budget = 100;
        for (JSON::Value *symbol : result.toArray())
            LanguageServer::rankMatchingSymbols(*symbol, lowered, words, budget);
        // Two passes put the rows of level 2 before those of level 1. Both share the captions map,
        // so a group opened in the first pass takes further rows in the second instead of
        // appearing twice.
        addItems(result, topLevel, captions, 2);
        addItems(result, topLevel, captions, 1);
    } else {
        // The server matched the query; every further word must be in the name too.
        for (JSON::Value *symbol : result.toArray())
            LanguageServer::markMatchingSymbols(*symbol, words);
        addItems(result, topLevel, captions, 1);
    }
    // The rows are built outside the tree and inserted in one step, with their children already
    // attached.
    insertTopLevelItems(0, topLevel);
    for (QTreeWidgetItem *item : topLevel)
        item->setExpanded(true);
    // Row widgets and expansion need the rows in the tree.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (auto *row = dynamic_cast<SymbolTreeSymbolItem *>(*it)) {
            if (row->childCount())
                row->setExpanded(true);
            // Document symbols have no text of their own in column 0, so a widget draws them. The
            // tree takes ownership of the widget.
            if (row->symbolUri.isEmpty())
                setItemWidget(row, 0, new SymbolTreeSymbolItemWidget(row, this));
        }
    uint32_t symbols = 0;
    uint32_t items = 0;
    QTreeWidgetItem *again = nullptr;
    // Two captions over three symbols give symbols = 3 and items = 5.
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        ++items;
        if (dynamic_cast<SymbolTreeSymbolItem *>(*it))
            ++symbols;
        auto *row = dynamic_cast<SymbolTreeItem *>(*it);
        // The first row with the old qualified name wins when several share it, such as overloads.
        // The caption is part of the name, so switching the grouping loses the match.
        if (!again && row && !currentKey.isEmpty() && row->qualifiedName() == currentKey)
            again = row;
    }
    // Null when nothing matched, which leaves the tree without a current row.
    setCurrentItem(again);
    emit refreshed(symbols, items);
}

void SymbolTreeWidget::addItems(const JSON::Value &result, QList<QTreeWidgetItem *> &topLevel,
                                QMap<QString, SymbolTreeItem *> &captions, int level)
{
    for (const JSON::Value *symbol : result.toArray()) {
        const JSON::ObjectMap &object = symbol->toObject();
        // Unmarked symbols have no "match" member at all, so its presence is tested before its
        // number is read.
        if (!object.contains(QStringLiteral("match")) || int(JSON::memberNumber(object, QStringLiteral("match"))) != level)
            continue;
        const int kind = int(JSON::memberNumber(object, QStringLiteral("kind")));
        SymbolTreeSymbolItem *row;
        if (!groupByKind) {
            // The cast picks the constructor for a tree, since a bare nullptr would fit both. The
            // row belongs to no tree until resultReceived() inserts it.
            row = new SymbolTreeSymbolItem(static_cast<QTreeWidget *>(nullptr), QString());
            topLevel.append(row);
        } else {
            QString caption = LanguageServer::symbolKindGroupName(kind);
            if (caption.isEmpty())
                caption = QStringLiteral("Other");
            SymbolTreeItem *captionRow = captions.value(caption);
            if (!captionRow) {
                // Captions are created on demand, so groups appear in the order of their first
                // symbol and no group is empty. The icon comes from the kind of that first symbol.
                captionRow = new SymbolTreeItem(static_cast<QTreeWidget *>(nullptr), QStringList{caption});
                captionRow->setKindIcon(kind);
                captions.insert(caption, captionRow);
                topLevel.append(captionRow);
            }
            row = new SymbolTreeSymbolItem(captionRow, QString());
        }
        row->readSymbol(kind, object, level);
    }
}

void SymbolTreeWidget::goToDefinition()
{
    // Shares the path of an activated row, so symbolActivated is emitted here too. A null current
    // item is ignored there.
    itemActivated(currentItem(), 0);
}

void SymbolTreeWidget::goToDeclaration()
{
    auto *row = dynamic_cast<SymbolTreeSymbolItem *>(currentItem());
    if (CorvelWindow *window = row ? mainWindow() : nullptr)
        window->requestDeclaration(row->uri(), startOf(*row));
}

void SymbolTreeWidget::findReferences()
{
    auto *row = dynamic_cast<SymbolTreeSymbolItem *>(currentItem());
    if (row && referencesWindow)
        referencesWindow->findReferences(row->uri(), startOf(*row));
}

void SymbolTreeWidget::itemActivated(QTreeWidgetItem *item, int)
{
    auto *symbol = dynamic_cast<SymbolTreeSymbolItem *>(item);
    if (!symbol)
        return;
    // Without a main window or a file there is no jump, but the signal below is still emitted for
    // a symbol row. Caption rows have already returned.
    if (CorvelWindow *window = mainWindow())
        if (!symbol->filePath().isEmpty())
            window->goToLocation(startOf(*symbol), symbol->uri());
    emit symbolActivated(symbol);
}

void SymbolTreeWidget::customContextMenuRequested(const QPoint &position)
{
    CorvelPopupMenu menu(this, nullptr);
    // An action whose icon is not found is still added, with an empty icon.
    const auto add = [&](const char *text, const char *icon, void (SymbolTreeWidget::*slot)()) {
        const QIcon *image = iconPixmap(QLatin1String(icon));
        menu.addAction(image ? *image : QIcon(), QLatin1String(text), this, slot);
    };
    // The symbol actions are offered over a symbol row alone and act on currentItem(). Refresh is
    // there even over a caption or empty space, so the action list is never empty when its first
    // entry is made active.
    if (dynamic_cast<SymbolTreeSymbolItem *>(itemAt(position))) {
        add("&Go To Definition", "ActionGoToDefinition", &SymbolTreeWidget::goToDefinition);
        add("Go To &Declaration", "ActionGoToDeclaration", &SymbolTreeWidget::goToDeclaration);
        add("&Find References", "EditFindReferences", &SymbolTreeWidget::findReferences);
        menu.addSeparator();
    }
    add("&Refresh", "Refresh", &SymbolTreeWidget::refresh);
    menu.setActiveAction(menu.actions().first());
    menu.exec(viewport()->mapToGlobal(position));
}

void SymbolTreeWidget::updateEmptyMessage()
{
    setEmptyMessage(query.isEmpty() ? QStringLiteral("No search filter specified") : QString(), 0xF21, -1);
}

void SymbolTreeWidget::readScope(const char *scopeKey, const QString &fallbackScope)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *scope = settings ? settings->builtinValue(QLatin1String(scopeKey)) : nullptr;
    // Exactly "Document" selects the document; any other value searches the workspace. This sets
    // the flag and asks for nothing, so the rows change at the next refresh().
    documentScope = (scope ? scope->effectiveValue() : fallbackScope) == QLatin1String("Document");
}

void SymbolTreeWidget::readGrouping(const char *groupKey)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *group = settings ? settings->builtinValue(QLatin1String(groupKey)) : nullptr;
    // A missing setting means a flat list.
    groupByKind = group && group->boolValue();
}

void SymbolTreeWidget::showMatchCount(SearchBox *searchBox, uint32_t symbols)
{
    CorvelLineEdit *edit = searchBox->lineEdit();
    // The search text is tested before the count, so an emptied box shows no badge instead of "No
    // match".
    if (edit->text().isEmpty())
        edit->setBadgeText(QString());
    else if (symbols != 0)
        edit->setBadgeText(QString::number(symbols) + QStringLiteral(" symbols"));
    else
        edit->setBadgeText(QStringLiteral("No match"), FillStyle(0xF01));
}
