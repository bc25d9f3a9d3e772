/*
 * Builds the rows of the symbol tree and gives them their text, icon, tooltip and file.
 * readSymbol() fills a row from a JSON symbol and calls itself for the marked children, so one
 * call on a top-level symbol builds its whole branch. The matching walks must have written their
 * "match" members before that. What it stores, above all symbolUri and selectionRange, is what
 * filePath(), uri() and data() answer from later.
 */
#include "SymbolTreeItem.h"
#include "SymbolTreeWidget.h"

#include <base/core/Path.h>
#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>
#include <editor/lsp/LanguageServerNames.h>
#include <editor/lsp/LanguageServerUri.h>
#include <gui/icons/IconCatalogue.h>

QString SymbolTreeItem::qualifiedName() const
{
    // The recursion ends at a row whose parent is no SymbolTreeItem. A method "paint" in "Widget"
    // under the caption "Classes" gives "Classes.Widget.paint"; in a flat tree it gives
    // "Widget.paint".
    if (auto *parentRow = dynamic_cast<const SymbolTreeItem *>(parent()))
        return parentRow->qualifiedName() + QLatin1Char('.') + name();
    return name();
}

void SymbolTreeItem::setKindIcon(int kind)
{
    const QString name = LanguageServer::symbolKindIcon(kind);
    // An unknown kind or a missing image leaves the row's icon as it was.
    if (const QIcon *icon = name.isEmpty() ? nullptr : iconPixmap(name))
        setIcon(0, *icon);
}

SymbolTreeSymbolItem::SymbolTreeSymbolItem(QTreeWidget *tree, const QString &name)
    : SymbolTreeItem(tree, QStringList{name}), symbolName(name)
{
}

SymbolTreeSymbolItem::SymbolTreeSymbolItem(QTreeWidgetItem *parent, const QString &name)
    : SymbolTreeItem(parent, QStringList{name}), symbolName(name)
{
}

void SymbolTreeSymbolItem::readSymbol(int kind, const JSON::ObjectMap &symbol, int level)
{
    setKindIcon(kind);
    symbolName = JSON::memberString(symbol, QStringLiteral("name"));
    // A language server's workspace symbol has a "location" and a document symbol has none, which
    // tells the two forms apart. Without one, symbolUri stays empty, and other code takes that as
    // the sign of a document symbol.
    if (!symbol.contains(QStringLiteral("location"))) {
        range = LanguageServer::parseRange(symbol);
        selectionRange = LanguageServer::parseRange(symbol, QStringLiteral("selectionRange"));
        detail = JSON::memberString(symbol, QStringLiteral("detail"));
        // The tree expands the rows with children once they are in it.
        for (const JSON::Value *child : JSON::memberArray(symbol, QStringLiteral("children"))) {
            const JSON::ObjectMap &object = child->toObject();
            // A child without the mark, or with the other level, is skipped together with
            // everything below it.
            if (!object.contains(QStringLiteral("match")) || int(JSON::memberNumber(object, QStringLiteral("match"))) != level)
                continue;
            auto *row = new SymbolTreeSymbolItem(this, QString());
            row->readSymbol(int(JSON::memberNumber(object, QStringLiteral("kind"))), object, level);
        }
    } else {
        const QString &container = JSON::memberString(symbol, QStringLiteral("containerName"));
        // The container "Widget" and the name "paint" give "Widget::paint".
        if (!container.isEmpty())
            symbolName = container + QStringLiteral("::") + symbolName;
        symbolUri = JSON::memberString(symbol, QStringLiteral("location.uri"));
        // This form carries a single range, so it serves as both.
        range = selectionRange = LanguageServer::parseRange(symbol, QStringLiteral("location.range"));
        // A document symbol's row widget draws its name; a workspace row shows it as its text.
        setText(0, symbolName);
    }
}

Path SymbolTreeSymbolItem::filePath() const
{
    if (!symbolUri.isEmpty())
        return LanguageServer::uriToFileName(symbolUri);
    // The editor is looked up at each call. A row that is not in a tree yet has no treeWidget()
    // and gives an empty path.
    auto *tree = qobject_cast<SymbolTreeWidget *>(treeWidget());
    return tree ? tree->currentEditorPath() : Path();
}

QString SymbolTreeSymbolItem::uri() const
{
    return symbolUri.isEmpty() ? LanguageServer::fileNameToUri(filePath()) : symbolUri;
}

QVariant SymbolTreeSymbolItem::data(int column, int role) const
{
    if (column != 0 || role != Qt::ToolTipRole)
        return SymbolTreeItem::data(column, role);
    return QStringLiteral("<center><p>") + filePath().toString() + QStringLiteral("</p><p><b>Column:</b> ") +
           QString::number(selectionRange.startCharacter + 1) + QStringLiteral("&nbsp;&nbsp;<b>Line:</b> ") +
           QString::number(selectionRange.startLine + 1) + QStringLiteral("</p></center>");
}
