// The find window's search: one request at a time, read in steps of at most a thousand lines or
// one file, each step scheduled on the event loop so the window stays usable and can stop it.
#include "FindWindow.h"
#include "FindFileReader.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <search/FindResultsWidget.h>

#include <base/core/Path.h>
#include <base/core/TextTransforms.h>
#include <editor/widget/CodeEdit.h>
#include <gui/buttons/PropertyCheckBox.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/SearchHistory.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/shell/SpotlightInterface.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDir>
#include <QRegularExpression>
#include <QTimer>

namespace {

const int emptyViewStyle = 3873;

// Records the real path behind the text; false when it was recorded before.
bool firstVisit(QSet<QString> &visited, const QString &path)
{
    // QSet::insert does not tell whether the value was new, so the sizes before and after are
    // compared. A file and a link to it share one canonical path: the second call adds nothing and
    // returns false.
    const int before = visited.size();
    visited.insert(QTx::canonicalPath(path));
    return visited.size() > before;
}

} // namespace

// Starts a request and returns before a line is read; the steps do the reading later. The order
// matters: showRequest fills the controls first, because saveHistories and includePatterns read
// the controls and not the request. The counters and the state are set before updateStatus, which
// prints them.
void FindWindow::search(const FindParameters &started, int replace)
{
    if (searchState != Idle)
        return;
    results->setEmptyMessage(QStringLiteral("Searching..."), emptyViewStyle, -1);
    request = started;
    showRequest();
    results->setMode(!windowSettingOn("Find In Files/Flat Output"), windowSettingOn("Find In Files/Collapse Results"));
    if (mainWindow)
        mainWindow->showWindow(this, false);
    saveHistories();
    regExp = request.regExp();
    updateTitle();
    // A request without file types leaves the file-type box as it was, so the patterns standing
    // there still apply to this search.
    includeText = includePatterns();
    excludeText = windowSettingText("Find In Files/Exclude File Types");
    filesWithMatches = matchCount = filteredOut = matchesInFile = 0;
    reader.reset();
    // A mark left by an earlier stop would make the first step of this search end it as
    // interrupted.
    stopRequested = false;
    searchState = replace ? Replacing : Finding;
    updateAppearance();
    updateStatus();
    refine->lineEdit()->clear();
    queueRequestFiles();
    if (request.context == FindParameters::AllHalvane) {
        searchEverywhere();
        finishSearch();
        return;
    }
    scheduleStep();
}

void FindWindow::showRequest()
{
    contextCombo->setCurrentIndex(request.context);
    findCombo->setText(request.findText);
    useRegexp->setChecked(request.flags & SearchRegularExpression);
    matchCase->setChecked(request.flags & SearchMatchCase);
    wholeWord->setChecked(request.flags & SearchWholeWord);
    dependencies->setChecked(request.flags & SearchDependencies);
    if (!request.fileTypes.isEmpty()) {
        QString shown = request.fileTypes;
        // Patterns are matched to a list item by their parentheses: "*.c *.h" selects "C Files
        // (*.c *.h)". Patterns that no item encloses are looked up as they stand and, failing
        // that, shown as typed text.
        const QString enclosed = QLatin1Char('(') + request.fileTypes + QLatin1Char(')');
        for (int index = 0; index < fileTypeCombo->count(); ++index)
            if (fileTypeCombo->itemText(index).contains(enclosed)) {
                shown = fileTypeCombo->itemText(index);
                break;
            }
        const int index = fileTypeCombo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            fileTypeCombo->setCurrentIndex(index);
        else
            fileTypeCombo->setEditText(shown);
    }
    // The macro stands for an empty folder box, and parameters() turns an empty box back into it.
    if (request.folder == QLatin1String("$(SolutionDir)"))
        folderCombo->lineEdit()->clear();
    else
        folderCombo->setFileName(request.folder);
}

void FindWindow::saveHistories()
{
    findCombo->appendHistory();
    replaceCombo->appendHistory();
    if (EnvironmentPropertyValue *folders = environmentSetting(QStringLiteral("Find In Files/Folder History")))
        addToSearchHistory(folders, folderCombo->fileName(), true);
}

// Fills either fileQueue or folderQueue, depending on the scope; the IDE-wide scope fills neither.
// Both sets of visited paths start empty, or files seen by the last search would be skipped in
// this one.
void FindWindow::queueRequestFiles()
{
    fileQueue.clear();
    filePosition = 0;
    folderQueue.clear();
    searchedFiles.clear();
    listedFolders = VisitedDirectories();
    totalFiles = filesDone = 0;
    StandardProjectSystem *system = mainWindow ? mainWindow->projectSystem() : nullptr;
    // A solution that is not null implies a project system and a main window, so the cases below
    // test the solution alone before they use the other two. Without a solution the project scopes
    // search nothing.
    ProjectElement *solution = system ? system->solution : nullptr;
    const QString configuration = mainWindow ? mainWindow->buildConfiguration() : QString();
    const bool dependencies = request.flags & SearchDependencies;
    switch (request.context) {
    case FindParameters::EntireSolution:
        setSearchFiles(solution ? system->projectFiles(solution, configuration, dependencies, nullptr) : QStringList());
        break;
    case FindParameters::CurrentProject: {
        ProjectElement *project = solution ? system->findProject(mainWindow->activeProjectName()) : nullptr;
        setSearchFiles(project ? system->projectFiles(project, configuration, dependencies, nullptr) : QStringList());
        break;
    }
    case FindParameters::SingleFolderOnly:
    case FindParameters::FolderAndSubfolders:
        recursive = request.context == FindParameters::FolderAndSubfolders;
        // Without a solution macros stay unexpanded: "$(SolutionDir)/sub" is then taken as a plain
        // folder name.
        folderQueue.append(solution ? system->expandMacros(solution, request.folder, configuration) : request.folder);
        break;
    case FindParameters::AllOpenDocuments: {
        QStringList open;
        if (mainWindow)
            for (CodeEdit *edit : mainWindow->codeEdits())
                open.append(edit->filePath().toString());
        setSearchFiles(open);
        break;
    }
    case FindParameters::CurrentDocument:
        // The current document bypasses setSearchFiles, so the include and exclude patterns do not
        // apply to it. totalFiles stays 0, and endFile then shows no progress.
        if (CodeEdit *edit = mainWindow ? mainWindow->currentCodeEdit(1) : nullptr)
            fileQueue.append(edit->filePath().toString());
        break;
    case FindParameters::AllHalvane:
        break;
    }
}

QString FindWindow::includePatterns() const
{
    QString text = fileTypeCombo->currentText();
    // The greedy start makes the last parenthesised group win: "C Files (*.c *.h)" gives "*.c
    // *.h". A text without parentheses is used whole.
    static const QRegularExpression enclosed(QStringLiteral("^.*\\((.*)\\).*$"));
    const QRegularExpressionMatch match = enclosed.match(text);
    if (match.hasMatch())
        text = match.captured(1);
    return text.split(QStringLiteral(",; "), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

void FindWindow::setSearchFiles(const QStringList &files)
{
    const QList<QRegExp> include = QTx::wildcardList(includeText);
    const QList<QRegExp> exclude = QTx::wildcardList(excludeText);
    fileQueue.clear();
    // firstVisit comes last, so a path the patterns reject is not recorded. Otherwise a rejected
    // link name would also block the real file when it is listed under an accepted name.
    for (const QString &file : files)
        if ((include.isEmpty() || QTx::matchesAnyWildcard(include, file)) && !QTx::matchesAnyWildcard(exclude, file) &&
            firstVisit(searchedFiles, file))
            fileQueue.append(file);
    filePosition = 0;
    // The number of files is known in advance for list scopes; folder scopes leave it at 0, as
    // their files turn up during the search.
    totalFiles = fileQueue.size();
}

void FindWindow::scanNextFolder()
{
    fileQueue.clear();
    // No patterns lists every file, as for the other scopes; the directory's own reading of an
    // empty text would list none.
    const QStringList nameFilters =
        includeText.isEmpty() ? QStringList() : QDir::nameFiltersFromString(includeText);
    const QList<QRegExp> exclude = QTx::wildcardList(excludeText);
    // Stops at the first folder that yields files, and passes folders without any in the same
    // step. Sub-folders go to the end of the queue while the next folder comes from its front, so
    // the tree is walked level by level.
    while (!folderQueue.isEmpty() && fileQueue.isEmpty()) {
        const QString path = folderQueue.takeFirst();
        if (!listedFolders.firstVisit(path))
            continue;
        const QDir folder(path);
        for (const QFileInfo &entry :
             folder.entryInfoList(nameFilters, QDir::Files | QDir::Readable, QDir::Unsorted))
            if (!QTx::matchesAnyWildcard(exclude, entry.absoluteFilePath()) &&
                firstVisit(searchedFiles, entry.absoluteFilePath()))
                fileQueue.append(entry.absoluteFilePath());
        // The name filters are not passed here: "*.c" would otherwise shut out folders such as
        // "sub". Links to folders are listed too, and listedFolders keeps them from leading into a
        // loop.
        if (recursive)
            for (const QFileInfo &entry :
                 folder.entryInfoList(QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot, QDir::Unsorted))
                folderQueue.append(entry.absoluteFilePath());
    }
    filePosition = 0;
}

void FindWindow::scheduleStep()
{
    stepTimer->start();
}

void FindWindow::next()
{
    // This test must come before the one for Idle. stopFind has already set the state to Idle, and
    // finishSearch still has to show the rows collected so far.
    if (stopRequested) {
        finishSearch();
        return;
    }
    // A step after the search ended (a stop that came first) has nothing to do.
    if (searchState == Idle)
        return;
    // The first test may refill the queue from the next folders and set filePosition back to 0;
    // the second then finds either a file or the end of the search.
    if (filePosition >= fileQueue.size())
        scanNextFolder();
    if (filePosition >= fileQueue.size()) {
        finishSearch();
        return;
    }
    if (!reader) {
        reader = std::make_unique<FindFileReader>(Path(fileQueue[filePosition]));
        matchesInFile = 0;
    }
    QString line;
    for (int read = 0; read < linesPerStep; ++read) {
        // The end of a file uses up the step. endFile schedules the next one itself, hence the
        // return before scheduleStep below.
        if (!reader->readLine(line)) {
            endFile();
            return;
        }
        QString matched;
        const int column = QTx::findMatchWithFlags(regExp, line, 0, request.flags, matched);
        if (column < 0)
            continue;
        // lineCount already includes the line just read, while results count from 0: the first
        // line is stored as 0.
        results->addTextResult(reader->filePath(), column, reader->lineCount() - 1, matched.size(), line);
        if (matchesInFile++ == 0)
            ++filesWithMatches;
        ++matchCount;
    }
    scheduleStep();
}

void FindWindow::endFile()
{
    // The replacement waits until the file is read to its end, so the rows keep the old text. It
    // uses the request and not the rows, which hold one match per line. Files without a match are
    // not opened.
    if (searchState == Replacing && matchesInFile && mainWindow)
        if (CodeEdit *edit = mainWindow->openTextFile(reader->filePath(), 0, QString()))
            edit->replaceAll(request);
    reader.reset();
    updateStatus();
    if (totalFiles) {
        ++filesDone;
        refine->lineEdit()->setProgress(double(filesDone) / totalFiles);
    }
    ++filePosition;
    scheduleStep();
}

// Leaves the rest to the step already scheduled, which sees the mark and calls finishSearch. As
// the state is Idle at once, a new search can start before that step runs.
void FindWindow::stopFind()
{
    searchState = Idle;
    stopRequested = true;
    updateAppearance();
}

void FindWindow::finishSearch()
{
    // The state changes first because updateStatus chooses its wording by it.
    searchState = Idle;
    updateAppearance();
    updateStatus();
    results->showPendingItems();
    results->setEmptyMessage(QStringLiteral("No results"), emptyViewStyle, -1);
    reader.reset();
}

void FindWindow::updateStatus()
{
    QString text;
    if (searchState != Idle) {
        text = QStringLiteral("Searching");
    } else {
        text = stopRequested ? QStringLiteral("Interrupted") : QStringLiteral("Search complete");
        refine->lineEdit()->setProgress(0);
    }
    text += QStringLiteral(" - ");
    // matchCount counts matching lines, not occurrences: "foo foo foo" adds 1.
    if (matchCount == 0) {
        text += QStringLiteral("no matches");
    } else {
        text += QStringLiteral("%1 match").arg(matchCount) + (matchCount > 1 ? QStringLiteral("es") : QString());
        if (request.context != FindParameters::CurrentDocument)
            text += QStringLiteral(" in %1 file").arg(filesWithMatches) +
                    (filesWithMatches > 1 ? QStringLiteral("s") : QString());
        if (filteredOut)
            text += QStringLiteral(" - %1 filtered out").arg(filteredOut);
    }
    refine->lineEdit()->setHintText(text);
}

void FindWindow::searchEverywhere()
{
    if (request.findText.isEmpty() || !mainWindow)
        return;
    results->setMode(true, windowSettingOn("Find In Files/Collapse Results"));
    HistoryManager findings(QString(), 1);
    // Spotlight sources are found by a cast over the whole object tree, as the interface need not
    // be a QObject. findChildren leaves out the window itself, so it is appended.
    QList<QObject *> sources = mainWindow->findChildren<QObject *>();
    sources.append(mainWindow);
    for (QObject *object : sources)
        if (auto *source = dynamic_cast<SpotlightInterface *>(object))
            source->search(request.findText, &findings);
    // Links do not touch matchCount, so the status line still says "no matches" above a list of
    // links.
    for (const Bookmark &found : findings.selectBookmarks(BookmarkFilter(16, 1, 0), 9999))
        results->addLinkResult(found.channel(), QUrl(found.url()), found.title());
    results->showPendingItems();
}
