// The explorer's source-control work on its rows: each row's state and what it shows, the status
// queries of queued rows, and comparing a file with its repository copy.
#include "ProjectWindow.h"
#include "ProjectElementItem.h"

#include <base/core/SystemMacros.h>
#include <build/builders/VCSProcess.h>
#include <editor/documents/Edit.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/dialogs/DiffDialog.h>
#include <gui/icons/IconCatalogue.h>
#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>
#include <sourcecontrol/SourceCodeControlSystem.h>
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>
#include <sourcecontrol/SourceControl.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Repository copies go into a folder of their own, so that no other user's file or link in the
// shared temporary folder is written through; the folder and what is left in it go at exit.
QString repositoryCopyPath(const QString &localFile)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/sourcecontrol-XXXXXX"));
    return folder.isValid() ? folder.filePath(QFileInfo(localFile).fileName() + QStringLiteral("_remote")) : QString();
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

void ProjectWindow::setSourceControlState(ProjectElementItem *item, int state)
{
    SourceControlItemStatus &status = item->sourceControl;
    status.state = item->carriesSourceControlState() && sourceControlConnected ? state
                                                                             : SourceControlItemState::NotControllable;
    if (status.state == SourceControlItemState::UnknownAtPresent) {
        const char *remote =
            sourceControlInterface ? sourceControlInterface->remoteFileName(item->sourceControlPath().toLocal8Bit().constData())
                                   : nullptr;
        status.remoteName = remote ? QString::fromLocal8Bit(remote) : QString();
        if (!remote) {
            status.state = SourceControlItemState::NotControllable;
        } else {
            QList<ProjectElementItem *> &rows = remoteNameIndex[status.remoteName];
            if (!rows.contains(item))
                rows.append(item);
        }
    }
    status.statusText = SourceControlItemStatus::statusTextFor(status.state, status.flags);
    item->setText(3, status.statusText);
    if (status.state == SourceControlItemState::Controlled)
        item->setTextStyle(3, SourceControlItemStatus::columnStyle(status.flags));
    const char *overlay =
        SourceControlItemStatus::overlayIconName(SourceControlItemStatus::overlayFor(status.state, status.flags));
    const QIcon *icon = overlay ? iconPixmap(QLatin1String(overlay)) : nullptr;
    item->setPixmap(3, icon ? icon->pixmap(16, 16) : QPixmap());
    item->repaint();
}

void ProjectWindow::checkSourceControlStatus(ProjectElementItem *item)
{
    clearItemFlags(item, ProjectElementItem::RefreshSourceControl);
    setSourceControlState(item, SourceControlItemState::UnknownAtPresent);
    if (item->sourceControl.state != SourceControlItemState::UnknownAtPresent || !sourceControlConnected ||
        !sourceControlInterface)
        return;
    const QString remote = item->sourceControl.remoteName;
    SourceControl &log = SourceControl::instance();
    log.beginGroup(QStringLiteral("Checking VCS status for ") + remote, 0x4000);
    SourceControlFileStatus status{};
    sourceControlInterface->status(remote.toLocal8Bit().constData(), &status);
    applySourceControlStatus(remote, status);
    log.endGroup(QString());
}

void ProjectWindow::applySourceControlStatus(const QString &remoteName, const SourceControlFileStatus &status)
{
    const auto text = [](const char *value) { return value ? QString::fromLocal8Bit(value) : QString(); };
    for (ProjectElementItem *row : remoteNameIndex.value(remoteName)) {
        if (row->sourceControl.state == SourceControlItemState::NotControllable)
            continue;
        SourceControlItemStatus &record = row->sourceControl;
        if (status.flags & SourceControlStatusFlag::Controlled) {
            record.flags = status.flags;
            record.providerStatusText = text(status.statusText);
            record.localRevision = text(status.localRevision);
            record.remoteRevision = text(status.remoteRevision);
            record.lastAuthor = text(status.lastAuthor);
            ++updatedFiles;
            setSourceControlState(row, SourceControlItemState::Controlled);
        } else {
            setSourceControlState(row, SourceControlItemState::NotControlled);
        }
        clearItemFlags(row, ProjectElementItem::RefreshSourceControl);
    }
}

void ProjectWindow::vcsCompare()
{
    compareWithRepository(currentProjectItem(), QString());
}

void ProjectWindow::compareWithRepository(ProjectElementItem *item, const QString &revision)
{
    if (!item || !sourceControlInterface)
        return;
    const QString local = item->sourceControlPath();
    if (item->itemKind() == ProjectItem::Solution) {
        saveSolution();
    } else if (Edit *edit = corvelWindow ? corvelWindow->findEdit(Path(local)) : nullptr) {
        if (edit->isModified() && !edit->save())
            return;
    }
    const QString compared = revision.isEmpty() ? item->sourceControl.remoteRevision : revision;
    if (compared.isEmpty())
        return;
    const QString copy = repositoryCopyPath(local);
    const QByteArray remote = item->sourceControl.remoteName.toLocal8Bit();
    if (copy.isEmpty() ||
        !sourceControlInterface->getTo(remote.constData(), compared.toLocal8Bit().constData(), copy.toLocal8Bit().constData())) {
        reportSourceControlFailure();
        return;
    }
    const QString repository = QString::fromLocal8Bit(sourceControlInterface->getRepository(remote.constData()));
    const QStringList command = windowSettingList("Environment/Source Code Control/DiffCommand");
    if (command.isEmpty()) {
        const QStringList repositoryLines = fileLines(copy);
        const QStringList localLines = fileLines(local);
        QFile::remove(copy);
        if (repositoryLines == localLines) {
            CorvelMessageBox::ask(CorvelMessageBox::Success, QString(), QStringLiteral("File Difference"),
                                  QStringLiteral("Files are identical."), CorvelDialog::Ok);
            return;
        }
        DiffDialog dialog(corvelWindow, QStringLiteral("Compare editor copy to source control copy ") + compared,
                          repository, repositoryLines, QFileInfo(local).fileName(), localLines);
        dialog.exec();
        return;
    }
    // The names become macros of the command's words, never words of their own.
    const MacroMap names{{QStringLiteral("localfile"), local},
                         {QStringLiteral("localname"), local},
                         {QStringLiteral("remotefile"), copy},
                         {QStringLiteral("remotename"), repository}};
    static const SystemMacros noTable;
    const SystemMacros *macros = corvelWindow && corvelWindow->systemMacros() ? corvelWindow->systemMacros() : &noTable;
    std::vector<std::string> words;
    for (int i = 0; i < command.size(); ++i)
        words.push_back((i == 0 ? command[i] : macros->replaceMacros(names, command[i], true, true)).toLocal8Bit().toStdString());
    VCSProcess viewer;
    viewer.start(words, {}, nullptr, false, false);
}
