/*
 * Asks the language server for the references to a symbol and shows the answer as rows that a
 * search text can narrow. findReferences() keeps the id of its request, and handleResult() hands
 * each answer to resultReceived(), which drops those with another id. An accepted answer replaces
 * the old rows, reading source lines from open editors or files, and ends in filterResults(). That
 * method applies the search text and sets the state of the field and the locate buttons.
 */
#include "ReferencesWindow.h"
#include "FindResultsWidget.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <base/json/JSONAccessors.h>
#include <base/json/JSONValue.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/widget/CodeEdit.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/paint/FillStyle.h>
#include <gui/shell/PropertyAction.h>

#include <QBoxLayout>

namespace {

// Used by the Options menu, which offers the setting, and by showReferences(), which reads it for
// each answer.
const char flatKey[] = "Find References/Flat Output";

CorvelToolButton *toolButton(QWidget *parent, const char *tip, const char *icon)
{
    auto *button = new CorvelToolButton(parent, nullptr);
    button->setToolTip(QLatin1String(tip));
    // An icon missing from the catalogue leaves a button that still has its tool tip.
    if (const QIcon *image = iconPixmap(QLatin1String(icon)))
        button->setIcon(*image);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ReferencesWindow::ReferencesWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                   QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags),
      mainWindow(qobject_cast<CorvelWindow *>(parent))
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    layout->addLayout(row);

    searchBox = new SearchBox(this, "refine-results-line-edit:flat", SearchBox::ClearButton);
    searchBox->setHintText(QStringLiteral("Search within results"));
    searchBox->lineEdit()->setHintShownWhileFocused(true);
    // Field and locate buttons start disabled, as there is nothing to refine or step through until
    // filterResults() finds rows.
    searchBox->setEnabled(false);
    connect(searchBox->lineEdit(), &QLineEdit::textChanged, this, &ReferencesWindow::filterResults);
    row->addWidget(searchBox);
    row->addSpacing(4);
    locatePreviousButton = toolButton(this, "Locate Previous Reference", "PreviousLocation");
    locatePreviousButton->setEnabled(false);
    connect(locatePreviousButton, &QToolButton::clicked, this, &ReferencesWindow::locatePrevious);
    row->addWidget(locatePreviousButton);
    locateNextButton = toolButton(this, "Locate Next Reference", "NextLocation");
    locateNextButton->setEnabled(false);
    connect(locateNextButton, &QToolButton::clicked, this, &ReferencesWindow::locateNext);
    row->addWidget(locateNextButton);
    row->addSpacing(4);
    CorvelToolButton *options = toolButton(this, "Options", "Options");
    auto *menu = new CorvelPopupMenu(options, nullptr);
    // If the setting is not registered, the menu stays empty.
    if (EnvironmentPropertyValue *flat = environmentSetting(QLatin1String(flatKey)))
        (new PropertyAction(flat, menu, nullptr))->addTo(menu);
    options->setMenu(menu);
    options->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(options);

    results = new FindResultsWidget(this);
    searchBox->setKeyTarget(results, true);
    layout->addWidget(results);
    contentLayout()->addLayout(layout);
}

ReferencesWindow::~ReferencesWindow()
{
    // The guarded pointer is null if the server has gone first. Otherwise the server must drop
    // this window, or a late answer would be delivered to a destroyed object.
    if (requestServer)
        requestServer->forgetClient(this);
}

QString ReferencesWindow::defaultDockSite(const QString &)
{
    return QStringLiteral("DockLeftMiddle");
}

void ReferencesWindow::findReferences(const Path &path, int line, int column)
{
    LanguageServer::Position position;
    // Passed on unchanged, since the protocol also counts lines and characters from 0.
    position.line = line;
    position.character = column;
    findReferences(LanguageServer::fileNameToUri(path), position);
}

void ReferencesWindow::findReferences(const QString &uri, const LanguageServer::Position &position)
{
    LanguageServer::Server *server = mainWindow ? mainWindow->languageServer() : nullptr;
    // Returns before anything is touched, so earlier results and the pending id stay as they were.
    if (!server || server->processState() != QProcess::Running)
        return;
    requestServer = server;
    // A newer request replaces the id: after requests 7 and 8, a late answer to 7 is ignored.
    pendingRequest = server->references(this, uri, position, true);
}

void ReferencesWindow::handleResult(const QString &method, const JSON::Value &result, int id)
{
    resultReceived(method, result, id);
}

void ReferencesWindow::resultReceived(const QString &, const JSON::Value &result, int id)
{
    // The pending id stays: a repeated answer to it is shown again.
    if (id != pendingRequest)
        return;
    // Old rows are emptied only now, so they stay visible while the server works.
    resetResults();
    showReferences(result);
}

void ReferencesWindow::clear()
{
    resetResults();
}

void ReferencesWindow::resetResults()
{
    searchBox->setHintText(QStringLiteral("Search within results"));
    searchBox->lineEdit()->update();
    results->clear();
}

void ReferencesWindow::showReferences(const JSON::Value &references)
{
    // The setting names the flat layout and setMode() takes the opposite, hence the negation.
    results->setMode(!windowSettingOn(flatKey, false), false);
    Path lastPath;
    QStringList lines;
    CodeEdit *lastEditor = nullptr;
    for (const JSON::Value *reference : references.toArray()) {
        const JSON::ObjectMap &object = reference->toObject();
        const LanguageServer::Range range = LanguageServer::parseRange(object);
        // A row shows one source line and the match length is a difference of columns, so a range
        // over several lines cannot be shown.
        if (range.startLine != range.endLine)
            continue;
        const Path path = LanguageServer::uriToFileName(JSON::memberString(object, QStringLiteral("uri")));
        // Consecutive references of a file read it once; an open editor's text may be unsaved.
        if (!(path == lastPath)) {
            // Editor and lines carry over to the next reference. For files in the order A, A, B,
            // A, file A is fetched twice, once per run.
            lastEditor = mainWindow ? mainWindow->fileLines(path, lines) : nullptr;
            lastPath = path;
        }
        QString lineText;
        // A line past the end, as when the file has become shorter, gives an empty text through
        // value(), and a negative line is not looked up at all.
        if (range.startLine >= 0)
            lineText = lastEditor ? lastEditor->lines.lineText(range.startLine) : lines.value(range.startLine);
        // The length comes from the columns: a range from 4 to 9 marks 5 characters.
        results->addTextResult(path, range.startCharacter, range.startLine, range.endCharacter - range.startCharacter,
                               lineText);
    }
    results->showPendingItems();
    if (mainWindow)
        mainWindow->showWindow(this, false);
    // The search field keeps its text across answers, so the new rows are filtered by it at once.
    filterResults();
}

void ReferencesWindow::locateNext()
{
    results->locateNext();
}

void ReferencesWindow::locatePrevious()
{
    results->locatePrevious();
}

void ReferencesWindow::filterResults()
{
    const QString text = searchBox->lineEdit()->text();
    // Blanks separate the words and empty parts are dropped, so "foo  bar" gives two words and an
    // empty field gives none.
    const int count = results->filter(text.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    if (text.isEmpty())
        searchBox->setBadgeText(QString());
    else if (count < 1)
        searchBox->setBadgeText(QStringLiteral("No match"), FillStyle(0xF01));
    else
        searchBox->setBadgeText(QStringLiteral("%1 submatches").arg(count));
    locatePreviousButton->setEnabled(count >= 1);
    locateNextButton->setEnabled(count >= 1);
    // The field stays enabled while it holds text, even with no match; otherwise the user could
    // not correct a search that hides every row.
    searchBox->setEnabled(count >= 1 || !text.isEmpty());
}
