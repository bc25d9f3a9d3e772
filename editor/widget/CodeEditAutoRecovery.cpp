// The editor's copy of a modified document for recovery after a crash, and compare to disk.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <documents/AutoRecoveryFilePath.h>
#include <documents/CodeEditDocument.h>

#include <base/core/LockFile.h>
#include <base/core/Path.h>
#include <base/core/UserDirectories.h>
#include <buffer/CodeEditLine.h>
#include <gui/dialogs/DiffDialog.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

void CodeEdit::discardBackup()
{
    const bool changed = isModified();
    if (changed && !backupArmed) {
        startAutoRecoveryTimer();
        if (autoRecoveryTimer.isActive() && autoRecoveryTimer.interval() > kFirstBackupDelay)
            autoRecoveryTimer.start(kFirstBackupDelay);
        backupArmed = true;
    } else if (!changed && backupArmed) {
        document->discardRecoveryFile();
        backupUndoPosition = 0;
        autoRecoveryTimer.stop();
        backupArmed = false;
    }
}

void CodeEdit::noteModified()
{
    if (modified)
        return;
    modified = true;
    discardBackup();
    // A group that asked for no signal gets none from this either.
    if (!(editFlags & NoFinished))
        emit finished();
}

void CodeEdit::startAutoRecoveryTimer()
{
    const int minutes = editorIntSetting("Text Editor/Auto Recovery Backup Time", 5);
    if (minutes == 0)
        return;
    autoRecoveryTimer.setSingleShot(true);
    autoRecoveryTimer.start(minutes * 60000);
}

void CodeEdit::autoRecoveryTimeout()
{
    const QString path = autoRecoveryFilePath(Path(document->fileName()));
    const auto openLocked = [&path]() -> std::unique_ptr<QFile> {
        auto copy = std::make_unique<QFile>(path);
        // Another running editor that holds the copy locked keeps it.
        if (copy->open(QIODevice::ReadWrite | QIODevice::Unbuffered) && QTx::tryLockFile(*copy, true))
            return copy;
        return nullptr;
    };
    if (!document->recoveryFile()) {
        QDir().mkpath(QFileInfo(path).path());
        if (auto copy = openLocked())
            document->adoptRecoveryFile(std::move(copy));
    }
    if (document->recoveryFile() && !(backupUndoPosition != 0 && backupUndoPosition == undoPosition())) {
        // A crash while writing must not leave half a copy: the copy is written beside the
        // backup and put in its place only once it is complete.
        QSaveFile next(path);
        if (next.open(QIODevice::WriteOnly)) {
            writeText(&next);
            if (next.commit()) {
                // The lock was on the file the new one replaced.
                document->adoptRecoveryFile(openLocked());
                backupUndoPosition = undoPosition();
            }
        }
    }
    startAutoRecoveryTimer();
}

void CodeEdit::removeExpiredAutoRecoveryFiles()
{
    removeExpiredRecoveryCopies(corvelUserDirectory() + QStringLiteral("/backups"),
                                editorIntSetting("Text Editor/Auto Recovery Keep Time", 28), QDateTime::currentDateTime());
}

void CodeEdit::compareToDisk()
{
    const QString name = QFileInfo(document->fileName()).fileName();
    QStringList text;
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        text.append(line->text);
    DiffDialog dialog(this, name + QStringLiteral(" (in editor)"), name + QStringLiteral(" (on disk)"), text,
                      document->readFileLines(document->fileName()),
                      QStringLiteral("Comparing editor copy of %1 and disk copy").arg(name));
    dialog.exec();
}
