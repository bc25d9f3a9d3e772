/*
 * Starts the language server the editors share, keeps it supplied with the project's compilation
 * commands and turns its answers into actions of the window. The server for id 1 is made when
 * first asked for and kept in a table until deleteLanguageServers empties it. A request stores the
 * id the server returns in a pending field, and languageServerResponse compares an answer's id
 * with those fields to decide what to do. The compilation commands last sent are remembered too:
 * unchanged ones are not sent twice, and a restarted server gets them again.
 */
#include "CorvelWindow.h"

#include "WindowLookups.h"

#include <base/core/InstallDirectories.h>
#include <base/core/Logging.h>
#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/json/JSONValue.h>
#include <editor/lsp/InitializeParameters.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/lsp/LanguageServerRange.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/lsp/SemanticTokenLegend.h>
#include <editor/lsp/WorkspaceEdit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/groups/WindowGroup.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/textlog/TextLogWidget.h>
#include <ide/output/OutputWindow.h>
#include <project/StandardProjectSystem.h>
#include <projectexplorer/ProjectWindow.h>
#include <settings/FileType.h>

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The server a request goes to, the C and C++ one unless given; null while its process is not running.
LanguageServer::Server *runningServer(CorvelWindow *window, LanguageServer::Server *server)
{
    // May create the server on the spot. While its process is still starting the state is not
    // Running, so the caller gets null and sends nothing.
    if (!server)
        server = window->languageServer();
    return server && server->processState() == QProcess::Running ? server : nullptr;
}

// The editors whose documents the server holds.
template <class Each>
void forEachEditorOf(const QList<CodeEdit *> &editors, const LanguageServer::Server *server, Each each)
{
    for (CodeEdit *edit : editors)
        if (edit->languageServerDocument() && edit->server == server)
            each(edit);
}

// Whether the program lists the option in its help; asked once per program. clangd releases
// before the style option refuse to start when given it.
bool knowsOption(const QString &program, const QString &option)
{
    // Kept for the life of the application. A program that fails to start leaves an empty text
    // here, so the option then counts as unknown and is not asked about again.
    static QMap<QString, QString> helpTexts;
    if (!helpTexts.contains(program)) {
        QProcess help;
        help.start(program, {QStringLiteral("--help")});
        // Blocks the caller for up to five seconds; what has arrived by then is the text that is
        // kept.
        help.waitForFinished(5000);
        helpTexts.insert(program, QString::fromLocal8Bit(help.readAllStandardOutput()));
    }
    // The equals sign keeps other options from matching. "--fallback-style=" does not contain
    // "--style=", as only one dash stands before its "style".
    return helpTexts.value(program).contains(option + QLatin1Char('='));
}

} // namespace

// Looks at the first argument only, so languageServerArguments has to put the style there for it
// to be dropped. The program's help is read only when there is a style to check.
QStringList CorvelWindowFormattingStyles::startableServerArguments(const QString &program, int id)
{
    QStringList arguments = languageServerArguments(id);
    if (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--style=")) &&
        !knowsOption(program, QStringLiteral("--style")))
        arguments.removeFirst();
    return arguments;
}

// Finds the server for the id or makes it. Null means that servers are switched off, or that the
// id has no server and is not 1, the only id one is made for.
LanguageServer::Server *CorvelWindow::languageServerById(int id)
{
    if (!languageServerEnabled())
        return nullptr;
    if (LanguageServer::Server *server = languageServers.value(id))
        return server;
    if (id != 1)
        return nullptr;
    // With a macro table the path comes from the CLANGD expression. Without one it is the fixed
    // place under the install directory, with no $(HostEXE) part.
    const QString program = macroTable ? macroTable->replaceMacros(MacroMap(),
                                                                   QStringLiteral("$(CLANGD:$(CorvelDir)/llvm/bin/clangd$(HostEXE))"),
                                                                   true, true)
                                       : QTx::installDirectory() + QStringLiteral("/llvm/bin/clangd");
    auto *server = new LanguageServer::ClangdServer(program, startableServerArguments(program, 1));
    serverPrograms.insert(1, program);
    // As a child of the window the server is deleted with it at the latest; deleteLanguageServers
    // normally does so earlier.
    server->setParent(this);

    LanguageServer::InitializeParameters parameters;
    parameters.productName = QString::fromLatin1(corvelName());
    parameters.version = QStringLiteral("%1.%2.%3").arg(majorVersion()).arg(minorVersion()).arg(revisionNumber());
    parameters.processId = QCoreApplication::applicationPid();
    // The flags are filled in only with a solution open and a project active. Otherwise the
    // parameters keep their defaults for hasProject and fallbackFlags.
    if (currentProjectSystem && currentProjectSystem->solution)
        if (ProjectElement *project = projectWindow ? projectWindow->activeProjectElement() : nullptr) {
            parameters.hasProject = true;
            parameters.fallbackFlags = LanguageServer::absoluteIncludeOptions(
                currentProjectSystem->languageOptions(project, buildConfiguration()),
                currentProjectSystem->projectDirectory(project));
        }

    // Entered before the server is started: updateClangdCompilationCommands below finds it through
    // this table, and a lookup made meanwhile gets this server, not a second one.
    languageServers.insert(1, server);
    connect(server, &LanguageServer::Server::initialized, this, &CorvelWindow::languageServerInitialized);
    connect(server, &LanguageServer::Server::restarted, this, &CorvelWindow::languageServerRestarted);
    server->setLogFunction(&CorvelWindow::languageServerLog);
    server->setLogLevel(languageServerDebugLevel());
    // The signals, the log and the parameters are all set before initialize(), so nothing the
    // start reports goes unheard and the parameters are there when it runs.
    server->setInitializeParameters(parameters.toJson());
    server->initialize();
    updateClangdCompilationCommands();
    return server;
}

// The level is the position in the list, so "Level 2" gives 2. Text not in the list gives -1 from
// indexOf, which max() raises to 0, the same as "No".
int CorvelWindowLanguageServerState::languageServerDebugLevel()
{
    const QStringList levels{"No", "Level 1", "Level 2", "Level 3"};
    return std::max(0, int(levels.indexOf(windowSettingText("Environment/Language Server/Enable Debugging"))));
}

void CorvelWindow::deleteLanguageServers()
{
    // A server's last answers are read while it is deleted: the editors and the window must still be whole.
    for (CodeEdit *edit : codeEditors)
        if (edit->server)
            edit->setLanguageServer(nullptr);
    // The table is copied and emptied before any server is deleted, so a lookup during the
    // deletion cannot return one that is half gone.
    const QMap<int, LanguageServer::Server *> servers = languageServers;
    languageServers.clear();
    // An answer read now may open a file, whose load must not start a server again.
    const QScopedValueRollback<bool> noServers(languageServerSwitch, false);
    serverPrograms.clear();
    // Emptied so that the next server gets its commands even when the project has not changed;
    // otherwise the comparison in updateClangdCompilationCommands would hold them back.
    compilationDatabaseChanges.clear();
    qDeleteAll(servers);
}

LanguageServer::Server *CorvelWindow::languageServer()
{
    return languageServerById(1);
}

LanguageServer::Server *CorvelWindow::languageServerForKind(int language)
{
    // No language but clangd's has a server.
    return languageServerById(isClangdLanguage(language) ? 1 : 0);
}

// Compares addresses only and does not read through the pointer, so an editor that has left the
// list is simply not found.
bool CorvelWindow::acceptsLanguageServer(const CodeEdit *edit) const
{
    return std::find(codeEditors.begin(), codeEditors.end(), edit) != codeEditors.end();
}

// Gives the kind number of the file's type, or 0 when neither the project nor the name yields one.
int CorvelWindow::languageOfFile(const Path &path)
{
    // A solution's file is of the type its project declares; any other file is typed by its name.
    const FileType *type = nullptr;
    ProjectElement *element = projectWindow ? projectWindow->fileElementForPath(path) : nullptr;
    if (element && StandardProjectSystem::isFile(element))
        type = fileTypeTable.findByProjectFileType(currentProjectSystem->fileType(element, buildConfiguration()));
    // Also reached when the project declares a type the table does not know.
    if (!type)
        type = fileTypeTable.findFileType(path, false);
    return type ? type->kindNumber() : 0;
}

// Does nothing without a clangd server or an open solution. It looks in the table directly and so
// never starts a server itself.
void CorvelWindow::updateClangdCompilationCommands()
{
    auto *clangd = qobject_cast<LanguageServer::ClangdServer *>(languageServers.value(1));
    if (!clangd || !currentProjectSystem || !currentProjectSystem->solution)
        return;
    const QString database = currentProjectSystem->clangdCompilationCommands(
        buildConfiguration(), projectWindow ? projectWindow->activeProjectElement() : nullptr);
    if (database == compilationDatabaseChanges)
        return;
    // Remembered for the comparison above and for languageServerRestarted, which sends this same
    // text.
    compilationDatabaseChanges = database;
    clangd->updateCompilationDatabase(database);
}

void CorvelWindow::languageServerInitialized()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot ends
    // here.
    auto *server = qobject_cast<LanguageServer::Server *>(sender());
    if (!server)
        return;
    // Made once per server; a later initialization updates the same object from what the server
    // now announces.
    if (!server->userData())
        server->setUserData(new CorvelLanguageServer::UserData);
    static_cast<CorvelLanguageServer::UserData *>(server->userData())->update(*server);
    // The documents are already open on the server; only the formatting triggers it now announced matter.
    forEachEditorOf(codeEditors, server, [](CodeEdit *edit) { edit->updateIndentMode(); });
}

// A new process knows neither the commands nor the open documents, so both are sent again. The
// stored commands go out directly, because updateClangdCompilationCommands would find them
// unchanged and send nothing. They go first, ahead of the documents they apply to.
void CorvelWindow::languageServerRestarted()
{
    auto *server = qobject_cast<LanguageServer::Server *>(sender());
    if (!server)
        return;
    if (auto *clangd = qobject_cast<LanguageServer::ClangdServer *>(server))
        clangd->updateCompilationDatabase(compilationDatabaseChanges);
    forEachEditorOf(codeEditors, server,
                    [](CodeEdit *edit) { edit->sendDidOpen(edit->languageKind); });
}

// Passed to the server as a plain function, with no object, which is why the window is reached
// through the global pointer. Text that arrives without a window or an output window is dropped.
void CorvelWindowLanguageServerState::languageServerLog(const char *text)
{
    if (!corvelWindow)
        return;
    // A reference to the window's own pointer: assigning it below stores the new console there, so
    // the page is created only for the first message.
    TextLogWidget *&console = corvelWindow->languageServerConsole;
    if (!console) {
        OutputWindow *output = corvelWindow->outputWindow;
        if (!output)
            return;
        const QString page = QStringLiteral("Language Server Console");
        console = new TextLogWidget(output);
        console->setHighlightLinks(true);
        output->addPage(page, console, console);
        output->showLog(page);
    }
    console->appendText(QString::fromUtf8(text) + QLatin1Char('\n'));
}

int CorvelWindow::requestDeclaration(const Path &file, const LanguageServer::Position &position,
                                     LanguageServer::Server *server)
{
    return requestDeclaration(LanguageServer::fileNameToUri(file), position, server);
}

int CorvelWindow::requestDeclaration(const QString &uri, const LanguageServer::Position &position,
                                     LanguageServer::Server *server)
{
    server = runningServer(this, server);
    // The pending id changes only when a request is really sent. With no running server the result
    // is -1 and an earlier request can still be answered.
    return server ? pendingDefinitionRequest = server->declaration(this, uri, position) : -1;
}

int CorvelWindow::requestDefinition(const Path &file, const LanguageServer::Position &position,
                                    LanguageServer::Server *server)
{
    return requestDefinition(LanguageServer::fileNameToUri(file), position, server);
}

int CorvelWindow::requestDefinition(const QString &uri, const LanguageServer::Position &position,
                                    LanguageServer::Server *server)
{
    server = runningServer(this, server);
    // Declarations and definitions share the id: only the latest of the two is answered.
    return server ? pendingDefinitionRequest = server->definition(this, uri, position) : -1;
}

int CorvelWindow::requestSymbolRename(const Path &file, const LanguageServer::Position &position,
                                      const QString &newName, LanguageServer::Server *server)
{
    return requestSymbolRename(LanguageServer::fileNameToUri(file), position, newName, server);
}

int CorvelWindow::requestSymbolRename(const QString &uri, const LanguageServer::Position &position,
                                      const QString &newName, LanguageServer::Server *server)
{
    server = runningServer(this, server);
    return server ? pendingSymbolRenameRequest = server->rename(this, uri, position, newName) : -1;
}

// Switching between source and header is clangd's addition to the protocol, so the server must be
// a ClangdServer. The cast also gives null when there is no server at all.
int CorvelWindow::requestSwitchSourceHeader(const Path &file)
{
    auto *clangd = qobject_cast<LanguageServer::ClangdServer *>(languageServer());
    if (!clangd)
        return -1;
    return pendingSwitchHeaderRequest = clangd->switchSourceHeader(this, LanguageServer::fileNameToUri(file));
}

// The answer is told apart by its id alone; the text that comes with it is not used.
void CorvelWindow::handleResult(const QString &, const JSON::Value &result, int id)
{
    languageServerResponse(result, id);
}

// An id that matches no pending field is ignored, which is how answers to requests overtaken by
// newer ones of the same kind are discarded.
void CorvelWindow::languageServerResponse(const JSON::Value &result, int id)
{
    if (id == pendingDefinitionRequest) {
        const JSON::Value *location = &result;
        // The protocol allows a single location or an array of them. Of an array only the first is
        // followed, and an empty one leaves the cursor where it is.
        if (result.isArray()) {
            if (result.toArray().isEmpty())
                return;
            location = result.toArray().first();
        }
        if (!location->isObject())
            return;
        const JSON::ObjectMap &object = location->toObject();
        // A plain location has "uri", a location link has "targetUri" in its place, and their
        // ranges are stored under different names too.
        const bool link = !object.contains(QStringLiteral("uri"));
        const Path path = LanguageServer::uriToFileName(location->findString(link ? QStringLiteral("targetUri")
                                                                                   : QStringLiteral("uri")));
        LanguageServer::Range range;
        if (link) {
            // Only the start is read for a link, since the jump below uses nothing else of the
            // range.
            range.startLine = int(location->findNumber(QStringLiteral("targetRange.start.line")));
            range.startCharacter = int(location->findNumber(QStringLiteral("targetRange.start.character")));
        } else {
            range = LanguageServer::parseRange(object);
        }
        if (!path.isEmpty())
            goToBookmarkWithSnapback(Bookmark(path.toString(), range.startLine + 1, range.startCharacter + 1, QString(), 0),
                                     QString());
    } else if (id == pendingSymbolRenameRequest) {
        // Counts edits, not files: three edits in one file and one in another report "4 symbols
        // renamed". Files that do not open in a code editor are left out of the number.
        int renamed = 0;
        const JSON::ObjectMap &changes = result.findObject(QStringLiteral("changes"));
        for (auto entry = changes.cbegin(); entry != changes.cend(); ++entry) {
            const Path path = LanguageServer::uriToFileName(entry.key());
            if (path.isEmpty() || !entry.value()->isArray())
                continue;
            if (auto *edit = dynamic_cast<CodeEdit *>(openFile(path, 0))) {
                edit->applyTextEdits(entry.value()->toArray());
                renamed += entry.value()->toArray().size();
            }
        }
        showMessage(QString::number(renamed) + QStringLiteral(" symbols renamed"));
    } else if (id == pendingSwitchHeaderRequest) {
        // The answer is null when there is no counterpart, and then no file is opened.
        if (result.isString()) {
            const Path path = LanguageServer::uriToFileName(result.toString());
            if (!path.isEmpty())
                openFile(path, 0);
        }
    }
}

// Takes an edit that has at least one of the two forms of changes. Anything else is dropped, with
// an error in the log only when the lowest bit of logMask is set.
void CorvelWindow::applyDocumentChanges(const JSON::Value &edit)
{
    if (!edit.find(QStringLiteral("documentChanges")) && !edit.find(QStringLiteral("changes"))) {
        if (logMask & 1)
            logMessage("error", 1, "applyDocumentChanges - documentChanges or changes values not specified");
        return;
    }
    // The function is how applyWorkspaceEdit gets from a path to an editor, so the changes go
    // through open editors and not straight to the files.
    LanguageServer::applyWorkspaceEdit(edit, [this](const Path &path) -> CodeEditEditing * {
        return openTextFile(path, 0, QString(), QPixmap(), nullptr);
    });
}
