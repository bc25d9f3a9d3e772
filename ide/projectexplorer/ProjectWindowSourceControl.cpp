// The explorer's source-control work on its rows: each row's state and what it shows, the status
// queries of queued rows, and comparing a file with its repository copy.
#include "ExplorerHelpers.h"
#include "ProjectWindow.h"
#include "ProjectElementItem.h"

#include <base/core/SystemMacros.h>
#include <build/log/BuildLog.h>
#include <build/builders/VCSProcess.h>
#include <editor/documents/Edit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/DiffDialog.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/lists/CorvelTreeWidget.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>
#include <base/core/FileFunctions.h>
#include <base/core/UserDirectories.h>
#include <sourcecontrol/PendingChangesWindow.h>
#include <sourcecontrol/SourceCodeControlExplorer.h>
#include <sourcecontrol/SourceCodeControlMultiDialog.h>
#include <sourcecontrol/SourceCodeControlSwitchBranchDialog.h>
#include <sourcecontrol/SourceCodeControlSettingsDialog.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>
#include <sourcecontrol/SourceControl.h>
#include <gui/actions/SourceControlOperations.h>
#include <sourcecontrol/SourceControlPaths.h>

#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Repository copies go into a folder of their own, so that no other user's file or link in the
// shared temporary folder is written through; the folder and what is left in it go at exit.
QString repositoryCopyPath(const QString &localFile, const char *suffix = "_remote")
{
    // Created at the first call and kept until exit; Qt replaces the six X characters with random
    // ones to make the name unique.
    static QTemporaryDir folder(QTx::temporaryDirectory() + QStringLiteral("/sourcecontrol-XXXXXX"));
    // For main.c the result is main.c_remote or main.c_common, so that a merge can hold both
    // copies at once. An empty path means the folder could not be made, which
    // compareWithRepository reports as a failure.
    return folder.isValid() ? folder.filePath(QFileInfo(localFile).fileName() + QLatin1String(suffix)) : QString();
}

// The command's first word as it stands and the others with the names expanded as macros, never
// split into words of their own.
std::vector<std::string> expandedCommand(const QStringList &command, const MacroMap &names)
{
    static const SystemMacros noTable;
    // Without a main window or its macro table an empty table stands in, so the names handed in
    // are still passed through the same expansion.
    const SystemMacros *macros = corvelWindow && corvelWindow->systemMacros() ? corvelWindow->systemMacros() : &noTable;
    std::vector<std::string> words;
    for (int i = 0; i < command.size(); ++i)
        words.push_back((i == 0 ? command[i] : macros->replaceMacros(names, command[i], true, true)).toLocal8Bit().toStdString());
    return words;
}

// Replaces the file by the merged copy through a temporary file beside it, so that a failed
// write leaves the file as it was; a read-only file is replaced as well.
bool replaceWithMerged(const QString &merged, const QString &file)
{
    QFile source(merged);
    QSaveFile target(file);
    // With the fallback on, QSaveFile could write straight into the target when no temporary file
    // can be made beside it, and a failed write would then damage the target.
    target.setDirectWriteFallback(false);
    // Each step runs only if the one before it succeeded, so commit is reached only after all
    // bytes were written. Without a commit the temporary file is discarded.
    return source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly) &&
           target.write(source.readAll()) == source.size() && target.commit();
}

// The provider's slot of the operation for one file.
bool runOperation(int operation, const QByteArray &remote, const QByteArray &comment)
{
    // Used without a test, so a provider must be loaded before this is called.
    SourceCodeControlSystemProviderInterface *provider = sourceControlInterface;
    switch (operation) {
    case SourceControl::Commit:
        return provider->commit(remote.constData(), comment.constData());
    case SourceControl::Update:
    // Get shares the provider's update call. The comment is handed on only for commit and lock.
    case SourceControl::Get:
        return provider->update(remote.constData());
    case SourceControl::Revert:
        return provider->revert(remote.constData());
    case SourceControl::Lock:
        return provider->lock(remote.constData(), comment.constData());
    case SourceControl::Unlock:
        return provider->unlock(remote.constData());
    case SourceControl::Add:
        return provider->addFile(remote.constData());
    case SourceControl::Remove:
        return provider->remove(remote.constData());
    case SourceControl::Resolved:
        return provider->resolved(remote.constData());
    // An unknown operation counts as failed, which runSourceControlBatch reports like a refusal by
    // the provider.
    default:
        return false;
    }
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    // Splitting keeps empty parts: "a" with a line break gives two entries, "a" without one gives
    // a single entry. Files that differ only in the final line break therefore compare as
    // different.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

// Sets the state and brings everything shown from it into line: text, style, icon and the entry in
// the pending changes. UnknownAtPresent also looks up the remote name and registers the row under
// it, which has to happen before a status can be asked for.
void ProjectWindow::setSourceControlState(ProjectElementItem *item, int state)
{
    SourceControlItemStatus &status = item->sourceControl;
    // While there is no connection, or for a row that carries no state, the requested state is
    // ignored and the row becomes NotControllable.
    status.state = item->carriesSourceControlState() && sourceControlConnected ? state
                                                                             : SourceControlItemState::NotControllable;
    if (status.state == SourceControlItemState::UnknownAtPresent) {
        const char *remote =
            sourceControlInterface ? sourceControlInterface->remoteFileName(item->sourceControlPath().toLocal8Bit().constData())
                                   : nullptr;
        status.remoteName = remote ? QString::fromLocal8Bit(remote) : QString();
        // The provider has no remote name for this path, so there is nothing to query and the row
        // drops out.
        if (!remote) {
            status.state = SourceControlItemState::NotControllable;
        } else {
            // Several rows can show the same file, so the index holds a list for each name. It is
            // taken by reference, so that the append changes the index itself, and the test keeps
            // a row that is checked repeatedly from being listed twice.
            QList<ProjectElementItem *> &rows = remoteNameIndex[status.remoteName];
            if (!rows.contains(item))
                rows.append(item);
        }
    }
    // Placed after the lookup, because that can still turn the state into NotControllable.
    status.statusText = SourceControlItemStatus::statusTextFor(status.state, status.flags);
    item->setText(3, status.statusText);
    if (status.state == SourceControlItemState::Controlled)
        item->setTextStyle(3, SourceControlItemStatus::columnStyle(status.flags));
    const char *overlay =
        SourceControlItemStatus::overlayIconName(SourceControlItemStatus::overlayFor(status.state, status.flags));
    const QIcon *icon = overlay ? iconPixmap(QLatin1String(overlay)) : nullptr;
    // An empty pixmap takes away the icon of the previous state when the new one has none.
    item->setPixmap(3, icon ? icon->pixmap(16, 16) : QPixmap());
    const QPixmap *kind = item->pixmap(0);
    status.stateIcon = kind ? *kind : QPixmap();
    item->repaint();
    // Comes last, so that the window gets the finished status, with text and icon already set.
    if (pendingChangesWindow)
        pendingChangesWindow->updateEntry(status);
}

// Queries the provider for one row's file and spreads the answer over all rows registered for it.
// The row is first set to UnknownAtPresent, which fills in the remote name the query needs.
void ProjectWindow::checkSourceControlStatus(ProjectElementItem *item)
{
    clearItemFlags(item, ProjectElementItem::RefreshSourceControl);
    setSourceControlState(item, SourceControlItemState::UnknownAtPresent);
    // The state is tested again because setSourceControlState may have changed it to
    // NotControllable, in which case there is no name to ask about.
    if (item->sourceControl.state == SourceControlItemState::UnknownAtPresent && sourceControlConnected &&
        sourceControlInterface) {
        // A copy of the name, so that it stays the same while the rows' status is being changed.
        const QString remote = item->sourceControl.remoteName;
        SourceControl &log = SourceControl::instance();
        log.beginGroup(QStringLiteral("Checking VCS status for ") + remote, 0x4000);
        // Starts zeroed, so fields that the provider leaves alone hold zero and not random values.
        SourceControlFileStatus status{};
        sourceControlInterface->status(remote.toLocal8Bit().constData(), &status);
        // The refresh's summary counts replies, whatever they say and however many rows show the file.
        ++updatedFiles;
        applySourceControlStatus(remote, status);
        log.endGroup(QString());
    }
    // The pending-changes filter follows what the answer changed.
    filteringChanged();
}

// Gives one answer to each row that shows the file. A name that is not in the index yields an
// empty list, and nothing happens.
void ProjectWindow::applySourceControlStatus(const QString &remoteName, const SourceControlFileStatus &status)
{
    // value() returns a copy of the list, so changes to the index during the loop do not disturb
    // it.
    for (ProjectElementItem *row : remoteNameIndex.value(remoteName)) {
        if (row->sourceControl.state == SourceControlItemState::NotControllable)
            continue;
        row->setSourceControlStatus(status);
        // One answer serves all of these rows, so those still waiting for a query of the same file
        // no longer need their own.
        clearItemFlags(row, ProjectElementItem::RefreshSourceControl);
        // The menu commands follow the current row, so they are worked out again only when that
        // row's status changed.
        if (row == currentProjectItem())
            updateSourceControlActions(row);
        ++appliedRows;
    }
}

void ProjectWindow::vcsCompare()
{
    compareWithRepository(currentProjectItem(), QString());
}

// Fetches the repository copy of the row's file and shows it against the local one, in the
// built-in dialog or in a configured tool. An empty revision stands for the row's own remote
// revision.
void ProjectWindow::compareWithRepository(ProjectElementItem *item, const QString &revision)
{
    if (!item || !sourceControlInterface)
        return;
    const QString local = item->sourceControlPath();
    // The comparison reads the file from disk, so unsaved edits have to be written first. If that
    // fails, nothing is compared.
    if (!saveItem(item))
        return;
    const QString compared = revision.isEmpty() ? item->sourceControl.remoteRevision : revision;
    // The row knows no remote revision, so there is nothing to fetch.
    if (compared.isEmpty())
        return;
    const QString copy = repositoryCopyPath(local);
    const QByteArray remote = item->sourceControl.remoteName.toLocal8Bit();
    if (copy.isEmpty() ||
        !sourceControlInterface->getTo(remote.constData(), compared.toLocal8Bit().constData(), copy.toLocal8Bit().constData())) {
        reportSourceControlFailure();
        return;
    }
    const QString repository = repositoryPath(item->sourceControl);
    const QStringList command = windowSettingList("Environment/Source Code Control/DiffCommand");
    // Without a configured command the files are compared here, line by line.
    if (command.isEmpty()) {
        const QStringList repositoryLines = fileLines(copy);
        const QStringList localLines = fileLines(local);
        // Both files are in memory by now, so the fetched copy is no longer needed.
        QFile::remove(copy);
        if (repositoryLines == localLines) {
            CorvelMessageBox::ask(CorvelMessageBox::Success, QString(), QStringLiteral("File Difference"),
                                  QStringLiteral("Files are identical."), CorvelDialog::Ok);
            return;
        }
        // A working copy without a remote has no repository path: its pane is named by the revision.
        const QString repositoryTitle =
            repository.isEmpty() ? QFileInfo(local).fileName() + QStringLiteral(" (") + compared + QLatin1Char(')')
                                 : repository;
        DiffDialog dialog(corvelWindow, repositoryTitle, QFileInfo(local).fileName(), repositoryLines, localLines,
                          QStringLiteral("Compare editor copy to source control copy ") + compared);
        dialog.exec();
        return;
    }
    // In these names "file" stands for a path to read and "name" for a title: remotefile is the
    // fetched copy, remotename the path in the repository. For the local side both are the same
    // path.
    const MacroMap names{{QStringLiteral("localfile"), local},
                         {QStringLiteral("localname"), local},
                         {QStringLiteral("remotefile"), copy},
                         {QStringLiteral("remotename"), repository}};
    VCSProcess viewer;
    // The fetched copy is left in place here, since the viewer still has to read it after the call
    // returns.
    viewer.start(expandedCommand(command, names), {}, nullptr, false, false);
}

// When several rows show the file this is the one registered first; an unknown name gives null.
ProjectElementItem *ProjectWindow::itemForRepositoryName(const QString &name) const
{
    const QList<ProjectElementItem *> rows = remoteNameIndex.value(name);
    return rows.isEmpty() ? nullptr : rows.first();
}

// Brings the file on disk up to date before a comparison or merge. The result is false only if a
// modified editor could not be saved; rows with nothing to save give true, and so does a row that
// is null.
bool ProjectWindow::saveItem(ProjectItem *item)
{
    auto *row = dynamic_cast<ProjectElementItem *>(item);
    if (!row)
        return true;
    ProjectElement *element = row->element();
    if (row->itemKind() == ProjectItem::Solution) {
        // What is on disk is what gets compared or merged; a failed write leaves the old file for that.
        if (element && StandardProjectSystem::isModified(element, true))
            element->projectSystem->saveSolutionFile(element, false);
        return true;
    }
    if (row->itemKind() != ProjectItem::File && row->itemKind() != ProjectItem::FilePath)
        return true;
    Edit *edit = corvelWindow ? corvelWindow->findEdit(row->filePath()) : nullptr;
    // True without saving if no editor has the file open or its text is unmodified; otherwise the
    // save decides.
    return !edit || !edit->isModified() || edit->save();
}

// Fetches the remote revision and the common one, runs the configured merge tool on them, and
// takes the result over into the working file once the user agrees. The common copy is both input
// and output, so a newer time on it is the sign that the tool has merged.
void ProjectWindow::vcsMerge()
{
    ProjectElementItem *item = currentProjectItem();
    if (!item || !sourceControlInterface || !saveItem(item))
        return;
    const QString local = item->sourceControlPath();
    const QByteArray remote = item->sourceControl.remoteName.toLocal8Bit();
    const QByteArray remoteRevision = item->sourceControl.remoteRevision.toLocal8Bit();
    // The different suffixes keep the two copies apart, since both come from the same local file
    // name.
    const QString remoteCopy = repositoryCopyPath(local, "_remote");
    const QString commonCopy = repositoryCopyPath(local, "_common");
    sourceControlInterface->getTo(remote.constData(), remoteRevision.constData(), remoteCopy.toLocal8Bit().constData());
    sourceControlInterface->getTo(remote.constData(), item->sourceControl.localRevision.toLocal8Bit().constData(),
                                  commonCopy.toLocal8Bit().constData());
    // The tool writes its result into this copy, so it must not be read-only. The time is read
    // only after this, so that fetching the copy does not count as a change.
    QTx::setWritable(commonCopy, true);
    // Finer than seconds, so that a merge tool that is done within the second still counts.
    const QDateTime before = QFileInfo(commonCopy).lastModified();
    const MacroMap names{{QStringLiteral("localfile"), local},
                         {QStringLiteral("localname"), local},
                         {QStringLiteral("commonfile"), commonCopy},
                         {QStringLiteral("commonname"), QStringLiteral("[merged]")},
                         {QStringLiteral("remotefile"), remoteCopy},
                         {QStringLiteral("remotename"), repositoryPath(item->sourceControl)}};
    VCSProcess tool;
    // Captured, so that the child is tracked until it ends; its output is dropped.
    if (tool.start(expandedCommand(windowSettingList("Environment/Source Code Control/MergeCommand"), names), {},
                   nullptr, true, false) >= 0) {
        int status = 0;
        // A poll result of 1 means the tool is still running. Events are processed meanwhile so
        // that the window keeps painting, but user input is held back, so no second command can be
        // started from it.
        while (tool.poll(status) == 1)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    bool keepMerged = false;
    // An unchanged time ends the test at once, so the question appears only if the tool has
    // written something.
    if (QFileInfo(commonCopy).lastModified() > before &&
        CorvelMessageBox::ask(CorvelMessageBox::Warning, QStringLiteral("Save Merge"), QString(),
                              QStringLiteral("Do you want to overwrite ") + local + QStringLiteral(" with the merged file"),
                              CorvelDialog::Yes, CorvelDialog::No) == CorvelDialog::Yes) {
        if (replaceWithMerged(commonCopy, local)) {
            // The provider is told only after the working file was really replaced. The row is
            // then queued for a new status query, and the open editors load the merged text.
            sourceControlInterface->merged(remote.constData(), remoteRevision.constData());
            updateItemFlags(item, ProjectElementItem::RefreshSourceControl);
            if (corvelWindow)
                corvelWindow->refreshEditors();
        } else {
            // The merge is not lost when the working file could not take it.
            keepMerged = !QFileInfo::exists(local);
        }
    }
    QFile::remove(remoteCopy);
    // The merged copy is kept only if replacing failed and the working file no longer exists,
    // because it may then be the only result left.
    if (!keepMerged)
        QFile::remove(commonCopy);
}

void ProjectWindow::vcsShowSourceControlExplorer()
{
    if (!sourceControlInterface)
        return;
    SourceCodeControlExplorer explorer(this, QStringLiteral("Repository Explorer"), sourceControlInterface);
    explorer.exec();
}

void ProjectWindow::vcsSwitchBranch()
{
    if (!sourceControlInterface)
        return;
    SourceCodeControlSwitchBranchDialog dialog(this, sourceControlInterface);
    dialog.exec();
}

// Starts a new round of status queries with its own log group and with the counters at zero. Until
// the round ends, refreshingSourceControl keeps most source-control commands disabled.
void ProjectWindow::beginStatusRefresh()
{
    SourceControl &log = SourceControl::instance();
    // A round that is still running has its group open, and closing it first keeps the begin and
    // end calls of the log paired.
    if (refreshingSourceControl)
        log.endGroup(QString());
    log.beginGroup(QStringLiteral("Refreshing source control status"), 0x24000);
    refreshingSourceControl = true;
    refreshStart = QDateTime::currentDateTime();
    updatedFiles = 0;
    appliedRows = 0;
}

// Walks a row and its following siblings, and together with collectSourceControlItemsAt covers the
// whole tree below them. Null ends the recursion, and rows of another class are skipped along with
// their children.
void ProjectWindow::collectSourceControlItems(Q3ListViewItem *first, QMap<QString, ProjectElementItem *> &byRemoteName)
{
    for (Q3ListViewItem *each = first; each; each = each->nextSibling())
        if (auto *item = dynamic_cast<ProjectElementItem *>(each))
            collectSourceControlItemsAt(item, byRemoteName);
}

// Collects the row itself as well as everything below it, which sets it apart from
// collectSourceControlItems, which goes on to the siblings.
void ProjectWindow::collectSourceControlItemsAt(ProjectElementItem *row, QMap<QString, ProjectElementItem *> &byRemoteName)
{
    // A later row of the same file replaces an earlier one.
    if (row->carriesSourceControlState())
        byRemoteName[row->sourceControl.remoteName] = row;
    collectSourceControlItems(row->firstChild(), byRemoteName);
}

// Runs the operation on the current row alone; a recursive code spreads it to the rows below.
void ProjectWindow::runSourceControlOperation(int code)
{
    if (ProjectElementItem *item = currentItem())
        runSourceControlOperationOnItems(code, {item});
}

// Turns a recursive code into a flat list of files and leaves a plain one with the rows it was
// given. The immediate setting may be null, which runSourceControlBatch allows for.
void ProjectWindow::runSourceControlOperationOnItems(int code, const QList<ProjectElementItem *> &items)
{
    EnvironmentPropertyValue *immediate = SourceControl::instance().immediateSetting(code);
    QList<ProjectElementItem *> batch = items;
    if (isRecursive(code)) {
        // One row per file, in the order of the files' remote names.
        QMap<QString, ProjectElementItem *> byRemoteName;
        // All rows share one map, so a file that is shown twice, or lies below two of the given
        // rows, is worked on once.
        for (ProjectElementItem *row : items)
            collectSourceControlItemsAt(row, byRemoteName);
        batch = byRemoteName.values();
    }
    if (batch.isEmpty())
        return;
    runSourceControlBatch(code, batch, immediate);
    // Runs after a cancelled batch as well, since the result is not looked at.
    refresh();
}

// Runs one operation over the rows that allow it: filter, ask, work between preMulti and
// postMulti, then query the status anew. False means nothing to do, a cancelled dialog, or a stop
// chosen after a failure.
bool ProjectWindow::runSourceControlBatch(int code, const QList<ProjectElementItem *> &items,
                                          EnvironmentPropertyValue *immediate)
{
    // Removes the two flags, because the dialog and the provider know only the bare operation.
    const int operation = code & ~(SourceControl::RecursiveFlag | SourceControl::ImmediateFlag);
    const QString word = operationName(operation);
    SourceControl &log = SourceControl::instance();
    // Built even if it is never shown, because its rows are the work list and its comment is read
    // below in either case.
    SourceCodeControlMultiDialog dialog(corvelWindow, operation, true);
    connect(&dialog, &SourceCodeControlMultiDialog::compareRequested, this,
            [this](SourceCodeControlMultiDialogCheckBoxItem *row) { compareWithRepository(row->explorerItem(), QString()); });
    setBusyCursor();
    for (ProjectElementItem *item : items) {
        if (!operationEnabled(operation, item))
            continue;
        // The dialog's file list takes the new row in, so no pointer is kept here; the loops below
        // reach it through rowCount and row.
        new SourceCodeControlMultiDialogCheckBoxItem(dialog.fileList(), item);
    }
    restoreBusyCursor();
    if (dialog.rowCount() == 0) {
        log.beginGroup(word + QStringLiteral(" complete"), 0x1400000);
        log.endGroup(QStringLiteral("Nothing to do"));
        return false;
    }
    // The dialog is skipped if the code carries the immediate flag or the setting is on. A null
    // setting counts as off.
    if (!isImmediate(code) && !(immediate && immediate->boolValue())) {
        if (dialog.exec() != QDialog::Accepted) {
            log.log()->addMessage(word + QStringLiteral(" cancelled"), 0x6c00000);
            return false;
        }
        // The choice is stored only after acceptance, so cancelling leaves the setting as it was.
        if (immediate)
            immediate->setValue(dialog.immediate() ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    log.beginGroup(QStringLiteral("Performing ") + word, 0);
    log.setProgressMaximum(dialog.rowCount());
    // Opens the bracket around the single calls. Once it is open, postMulti follows below even if
    // some of them fail.
    sourceControlInterface->preMulti();
    const QByteArray comment = dialog.comment().toLocal8Bit();
    bool cancelled = false;
    QList<ProjectElementItem *> done;
    for (int index = 0; index < dialog.rowCount(); ++index) {
        log.setProgress(index + 1);
        SourceCodeControlMultiDialogCheckBoxItem *row = dialog.row(index);
        // Rows the user has unchecked stay in the list and still advance the progress, but are not
        // worked on.
        if (!isRowChecked(row))
            continue;
        ProjectElementItem *item = row->explorerItem();
        // Noted before the operation runs, so that a file on which it failed is queried again too.
        done << item;
        if (!runOperation(operation, item->sourceControl.remoteName.toLocal8Bit(), comment)) {
            cancelled = askAfterSourceControlFailure(word + QStringLiteral(" failed on ") + item->sourceControlPath());
            log.addFailure();
        }
    }
    if (!sourceControlInterface->postMulti()) {
        cancelled = askAfterSourceControlFailure(word + QStringLiteral(" failed"));
        log.addFailure();
    } else if (cancelled) {
        log.log()->addMessage(word + QStringLiteral(" cancelled"), 0x16c00000);
    }
    // The group of the operation has to be closed before beginStatusRefresh opens the next one.
    log.endGroup(QString());
    // Marks just the rows that were worked on, so that the round started below asks about them
    // again.
    for (ProjectElementItem *item : done)
        updateItemFlags(item, ProjectElementItem::RefreshSourceControl);
    beginStatusRefresh();
    // A delay of 0 lets the queries begin from the event loop, after this method has returned.
    refreshTimer->start(0);
    return !cancelled;
}

// Switches everything off first and then enables what the row, the connection and a running
// refresh allow. Whatever returns early therefore leaves commands disabled instead of in the state
// of an earlier row.
void ProjectWindow::updateSourceControlActions(ProjectItem *item)
{
    Q3Action *const *actions = ideActions ? ideActions->sourceControlActions : nullptr;
    if (!actions)
        return;
    ProjectElementItem *row = asRow(item);
    const bool idle = !refreshingSourceControl;
    const bool active = sourceControlConnected && sourceControlInterface;
    const auto setArgument = [](Q3Action *action, const QString &text) {
        if (auto *corvel = qobject_cast<CorvelAction *>(action))
            corvel->setMenuTextArgument(text);
    };
    // The table is indexed by operation and flags combined, and a slot may be empty. Its 57 places
    // must match the array that countOperations returns.
    for (int code = 0; code < 57; ++code)
        if (actions[code]) {
            actions[code]->setEnabled(false);
            if (auto *corvel = qobject_cast<CorvelAction *>(actions[code]))
                corvel->setBadge(QString());
            if (isRecursive(code))
                setArgument(actions[code], QString());
        }
    bool providerLoaded = false;
    for (const auto &provider : SourceCodeControlSystem::instance().providers())
        providerLoaded = providerLoaded || provider->interface;
    // Needs only some loaded provider and no connection, because the login is typed in there
    // before connecting.
    enableAction("SourceControlConfigure", providerLoaded);
    enableAction("SourceControlRepositoryExplorer", active && idle);
    enableAction("SourceControlSwitchBranch", active && idle);
    enableAction("SourceControlRefresh", active && idle && row);
    enableAction("SourceControlShowStatus", active && idle && row);
    for (const char *name : {"SourceControlCompare", "SourceControlMerge", "SourceControlShowHistory"})
        enableAction(name, false);
    if (!active || !row)
        return;

    // The recursive commands count the files at and below the row, each file once.
    QMap<QString, ProjectElementItem *> files;
    collectSourceControlItemsAt(row, files);
    // Worked out once for the whole subtree, so the loop below only reads numbers.
    const std::array<int, 57> counts = countOperations(files.values());
    for (int operation = 0; operation < SourceControl::OperationCount; ++operation) {
        // The plain commands depend on this row alone, the recursive ones on the count: a folder
        // can have its plain command disabled while three files below it enable the recursive one.
        const bool here = idle && operationEnabled(operation, row);
        const int count = counts[size_t(operation)];
        for (int flags : {0, int(SourceControl::ImmediateFlag)})
            if (Q3Action *action = actions[operation | flags])
                action->setEnabled(here);
        for (int flags : {int(SourceControl::RecursiveFlag), SourceControl::RecursiveFlag | SourceControl::ImmediateFlag})
            if (Q3Action *action = actions[operation | flags]) {
                action->setEnabled(idle && count > 0);
                // A count of 1 gives "(1 file)" and 3 gives "(3 files)". With 0 the text stays
                // empty, as it was reset above.
                if (count > 0)
                    setArgument(action, count == 1 ? QStringLiteral("(1 file)") : QStringLiteral("(%1 files)").arg(count));
            }
    }
    // There is something to compare or merge only if the file was modified. A merge also needs a
    // configured command, while comparing has a dialog of its own.
    if (row->sourceControl.flags & SourceControlStatusFlag::StatusModified) {
        enableAction("SourceControlCompare", idle);
        enableAction("SourceControlMerge", !windowSettingText("Environment/Source Code Control/MergeCommand").isEmpty());
    }
    if (row->sourceControl.state == SourceControlItemState::Controlled)
        enableAction("SourceControlShowHistory", idle);
}

// Removes the flags first, so a recursive or immediate code is judged like its plain operation.
// Without a connection, or for a null row, the answer is false.
bool ProjectWindow::operationEnabled(int code, ProjectItem *row) const
{
    const int operation = code & ~(SourceControl::RecursiveFlag | SourceControl::ImmediateFlag);
    const ProjectElementItem *item = asRow(row);
    return sourceControlConnected && item &&
           item->takesSourceControlOperation(operation,
                                             sourceControlInterface && sourceControlInterface->locksSupported());
}

// Counts for each operation how many of the given rows allow it. The flags do not change the
// number, so it is entered under all four combinations: with two matching rows, all four places
// hold 2.
std::array<int, 57> ProjectWindow::countOperations(const QList<ProjectElementItem *> &items) const
{
    std::array<int, 57> counts{};
    for (int operation = 0; operation < SourceControl::OperationCount; ++operation) {
        int count = 0;
        for (ProjectElementItem *item : items)
            count += operationEnabled(operation, item) ? 1 : 0;
        for (int flags : {0, int(SourceControl::RecursiveFlag), int(SourceControl::ImmediateFlag),
                          SourceControl::RecursiveFlag | SourceControl::ImmediateFlag})
            counts[size_t(operation | flags)] = count;
    }
    return counts;
}

void ProjectWindow::configureSourceControl()
{
    SourceControlProvider *provider = SourceCodeControlSystem::instance().currentProvider();
    if (!provider || !provider->interface)
        return;
    SourceCodeControlSettingsDialog dialog(corvelWindow, provider->name, login);
    // The dialog comes back after each refused login, until one succeeds or the user cancels.
    while (dialog.exec() == QDialog::Accepted) {
        SourceControlCredentials typed = dialog.typedCredentials();
        if (provider->interface->login(&typed)) {
            // Taken over only after the provider accepted it, so failed attempts leave the earlier
            // login untouched. This does not mark the explorer as connected; connectSourceControl
            // does that.
            login = typed;
            credentialsKnown = true;
            return;
        }
        reportSourceControlFailure();
    }
}

// Finds the provider for the solution's source-control directory, gets a login and connects. A
// second call while connected does nothing.
void ProjectWindow::connectSourceControl()
{
    if (sourceControlConnected)
        return;
    SourceControl &sourceControl = SourceControl::instance();
    sourceControl.log()->clear();
    StandardProjectSystem *system = projectSystem();
    ProjectElement *solution = system ? system->solution : nullptr;
    const QString common = QStringLiteral("Common");
    // The property is read and expanded for the Common configuration, so the directory does not
    // depend on the active one. Without a solution it is empty.
    const QString directory =
        solution ? system->expandMacros(solution, system->namedPropertyValue(solution, "source_code_control_directory", common), common)
                 : QString();
    sourceControl.beginGroup(QStringLiteral("Looking for source control provider"), 0);
    SourceCodeControlSystem &providers = SourceCodeControlSystem::instance();
    SourceControlProvider *provider = providers.findProvider(directory);
    sourceControl.endGroup(QString());
    providers.setCurrentProvider(provider);
    setActionArgument("SourceControlConfigure", provider ? provider->name : QString());
    // A login typed in or restored with the session comes first; the provider is asked only if
    // there is none.
    if (!credentialsKnown) {
        credentialsKnown = provider && provider->interface->getCredentials(&login);
        // Clears what a failed request may have left behind, so that the login below is tried with
        // empty credentials.
        if (!credentialsKnown)
            login = SourceControlCredentials();
    }
    // Has to be set before the refresh, because setSourceControlState makes rows NotControllable
    // as long as it is false.
    sourceControlConnected = provider && provider->interface->login(&login);
    if (sourceControlConnected)
        refreshSourceControlStatus();
}

// Ends the connection and tells whether there was one, so that disconnectSourceControl refreshes
// the rows only after a real change.
bool ProjectWindow::logoutSourceControl()
{
    if (!sourceControlConnected)
        return false;
    if (sourceControlInterface)
        sourceControlInterface->logout();
    // The login is forgotten together with the connection, so the next connect asks the provider
    // for credentials and saveSession writes none.
    sourceControlConnected = credentialsKnown = false;
    login = SourceControlCredentials();
    return true;
}

void ProjectWindow::disconnectSourceControl()
{
    if (logoutSourceControl())
        refreshSourceControlStatus();
}
