// The editor's backup cycle: a modified document is copied to its auto-recovery file a few
// minutes after it changed, and the copy goes when the document matches its file again.
#include "CodeEdit.h"

#include <documents/AutoRecoveryFilePath.h>
#include <documents/TextCodecDetection.h>

#include <base/core/LockFile.h>
#include <base/core/UserDirectories.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace {
int backupSetting(const char *key, int fallback)
{
    EnvironmentSettings *environment = EnvironmentSettings::current();
    EnvironmentPropertyValue *value = environment ? environment->builtinValue(QLatin1String(key)) : nullptr;
    return value ? value->intValue() : fallback;
}

// Removes the directory and each ancestor that is left empty.
void removeEmptyDirectories(const QString &directory)
{
    QDir().rmpath(directory);
}
} // namespace

void CodeEdit::markSaved()
{
    modified = false;
    savedPosition = undoPosition();
    updateBackupState();
}

void CodeEdit::startBackupTimer()
{
    const int minutes = backupSetting("Text Editor/Auto Recovery Backup Time", 5);
    if (minutes != 0) {
        autoRecoveryTimer.setSingleShot(true);
        autoRecoveryTimer.start(minutes * 60000);
    }
}

void CodeEdit::updateBackupState()
{
    const bool changed = isDocumentModified();
    if (changed && !backupActive) {
        startBackupTimer();
        backupActive = true;
    } else if (!changed && backupActive) {
        discardBackup();
        autoRecoveryTimer.stop();
        backupActive = false;
    }
}

void CodeEdit::discardBackup()
{
    if (backupFile.isOpen()) {
        backupFile.close();
        backupFile.remove();
        removeEmptyDirectories(QFileInfo(backupFile.fileName()).path());
    }
    backedUpPosition = 0;
}

void CodeEdit::autoRecoveryTimeout()
{
    const QString path = autoRecoveryFilePath(documentPath);
    const auto openLocked = [this, &path] {
        backupFile.setFileName(path);
        // The lock marks the copy as a live editor's: no other session offers to recover it.
        if (backupFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered) && QTx::tryLockFile(backupFile, true))
            return true;
        backupFile.close();
        return false;
    };
    if (!backupFile.isOpen()) {
        QDir().mkpath(QFileInfo(path).path());
        if (!openLocked()) {
            startBackupTimer();
            return;
        }
        backedUpPosition = -1;
    }
    if (backedUpPosition != undoPosition()) {
        // A crash while writing must not leave half a copy: the copy is written beside the
        // backup and put in its place only once it is complete.
        QSaveFile copy(path);
        QTextCodec *codec = documentCodec(codecName, QStringLiteral("UTF-8"));
        const QByteArray bytes = codec ? codec->fromUnicode(text()) : text().toUtf8();
        if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.commit()) {
            // The lock was on the file the new one replaced.
            backupFile.close();
            if (openLocked())
                backedUpPosition = undoPosition();
        }
    }
    startBackupTimer();
}

void CodeEdit::removeExpiredAutoRecoveryFiles()
{
    const int days = backupSetting("Text Editor/Auto Recovery Keep Time", 28);
    if (days == 0)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const QDir backups(corvelUserDirectory() + QStringLiteral("/backups"));
    for (const QFileInfo &directory : backups.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        bool removed = false;
        for (const QFileInfo &file : QDir(directory.filePath()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted))
            if (file.lastModified().daysTo(now) > days && QFile::remove(file.filePath()))
                removed = true;
        if (removed)
            removeEmptyDirectories(directory.filePath());
    }
}
