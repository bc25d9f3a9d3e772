#pragma once
// The "References" dock window: the places the language server reports for a symbol, one row
// per reference with its source line, grouped by file or flat, refined by a search text.
#include <editor/lsp/ClientInterface.h>
#include <editor/lsp/LanguageServerRange.h>
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/LocateInterface.h>

#include <QPointer>

class CorvelToolButton;
class CorvelWindow;
class FindResultsWidget;
class Path;
class SearchBox;

namespace LanguageServer {
class Server;
}

class ReferencesWindow : public CorvelDockWindow, public LocateInterface, public LanguageServer::ClientInterface
{
    Q_OBJECT

public:
    // The parent is the main window, whose language server and editors it uses.
    ReferencesWindow(const QString &caption, const QIcon &icon, const char *dockWindowName, QWidget *parent,
                     const char *name, Qt::WindowFlags flags = {});
    ~ReferencesWindow() override;

    QString defaultDockSite(const QString &perspective) override;

    // Asks the main window's running server for the references at the position, declaration
    // included; without one nothing happens.
    void findReferences(const QString &uri, const LanguageServer::Position &position);
    // The same for a file and a 0-based line and column of its text.
    void findReferences(const Path &path, int line, int column);
    void resultReceived(const QString &method, const JSON::Value &result, int id);
    void handleResult(const QString &method, const JSON::Value &result, int id) override;
    // Empties the results; the search field's hint becomes "Search within results".
    void clear();

    FindResultsWidget *resultsWidget() const { return results; }
    SearchBox *refineBox() const { return searchBox; }
    CorvelToolButton *previousButton() const { return locatePreviousButton; }
    CorvelToolButton *nextButton() const { return locateNextButton; }
    int pendingRequestId() const { return pendingRequest; }

public slots:
    void locateNext() override;
    void locatePrevious() override;
    void filterResults();

private:
    void resetResults();
    void showReferences(const JSON::Value &references);

    CorvelWindow *mainWindow;
    FindResultsWidget *results;
    SearchBox *searchBox;
    CorvelToolButton *locatePreviousButton;
    CorvelToolButton *locateNextButton;
    int pendingRequest = -1;
    QPointer<LanguageServer::Server> requestServer;
};
