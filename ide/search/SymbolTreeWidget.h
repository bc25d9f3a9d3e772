#pragma once
// The tree of symbols under the source navigator and the find-symbol pop-up: it asks the
// language server for the symbols of the current document or of the workspace that match its
// query, lists the matches flat or grouped by kind, and goes to a chosen symbol.
#include <editor/lsp/ClientInterface.h>
#include <gui/lists/CorvelTreeWidget.h>

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <cstdint>

class CorvelWindow;
class Path;
class SearchBox;
class SymbolTreeItem;
class SymbolTreeSymbolItem;

namespace LanguageServer {
class Server;
}

class SymbolTreeWidget : public CorvelTreeWidget, public LanguageServer::ClientInterface
{
    Q_OBJECT

public:
    explicit SymbolTreeWidget(QWidget *parent);
    ~SymbolTreeWidget() override;

    bool documentScope = false;
    bool groupByKind = false;
    const QString &currentQuery() const { return query; }
    int pendingRequestId() const { return pendingRequest; }
    // The host's scope setting: "Document" limits the search to the current document; the
    // fallback stands in for a missing setting.
    void readScope(const char *scopeKey, const QString &fallbackScope);
    // The host's group setting: on groups the rows by symbol kind.
    void readGrouping(const char *groupKey);
    // The host's badge: the count of symbols found, "No match", or nothing without a search text.
    static void showMatchCount(SearchBox *searchBox, uint32_t symbols);
    // The file of the main window's current text editor; empty without one.
    Path currentEditorPath() const;

    void resultReceived(const QString &method, const JSON::Value &result, int id);
    void handleResult(const QString &method, const JSON::Value &result, int id) override;

signals:
    // Symbol rows and all rows, caption rows included.
    void refreshed(uint32_t symbols, uint32_t items);
    void symbolActivated(SymbolTreeSymbolItem *item);

public slots:
    // The first word is the query, the rest further words; an unchanged text changes nothing.
    void setQuery(const QString &text);
    void goToDefinition();
    void goToDeclaration();
    void findReferences();
    // Asks the running server again; the rows stay until the answer.
    void refresh();
    void itemActivated(QTreeWidgetItem *item, int column);
    void customContextMenuRequested(const QPoint &position);

private:
    void updateEmptyMessage();
    CorvelWindow *mainWindow() const;
    // The rows of the answer's symbols marked with the level, appended flat or to their captions.
    void addItems(const JSON::Value &result, QList<QTreeWidgetItem *> &topLevel,
                  QMap<QString, SymbolTreeItem *> &captions, int level);

    int pendingRequest = -1;
    QString query;
    QStringList words;
    QPointer<LanguageServer::Server> requestServer;
};
