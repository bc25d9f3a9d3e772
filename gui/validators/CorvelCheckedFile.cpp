/*
 * Saves by writing a temporary file and renaming it over the destination. Opening for writing asks
 * first and then points the QFile at the temporary name; commit, also reached through close and
 * the destructor, syncs, closes and renames, while discard removes the file. While saving is true,
 * fileName() is the temporary name, and ending the save sets it back to target.
 */
#include "CorvelCheckedFile.h"
#include "CorvelCheckedFilePrompt.h"

#include <base/qtx/QCheckedFile.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

CorvelCheckedFile::CorvelCheckedFile(const QString &fileName) : QFile(fileName), target(fileName) {}

CorvelCheckedFile::~CorvelCheckedFile()
{
    // QFile's own destructor would only close the temporary file and leave the target unchanged.
    if (saving)
        commit();
}

bool CorvelCheckedFile::checkWrite(const QString &path, OpenMode mode, bool useSetting)
{
    if (!(mode & WriteOnly))
        return true;
    EnvironmentSettings *environment = useSetting ? EnvironmentSettings::current() : nullptr;
    EnvironmentPropertyValue *confirm =
        environment ? environment->builtinValue(QStringLiteral("Project Explorer/Confirm File Replacement Warning"))
                    : nullptr;
    // Without the setting the question is asked.
    const bool askReplace = !confirm || confirm->boolValue();
    // Without windows the standard questions refuse the write at once.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QTx::QCheckedFile::mayWrite(path, askReplace);
    CorvelCheckedFilePrompt prompt(confirm);
    return QTx::QCheckedFile::mayWrite(path, askReplace, prompt);
}

bool CorvelCheckedFile::open(OpenMode mode, bool ask)
{
    if (!(mode & WriteOnly))
        return QFile::open(mode);
    if (!checkWrite(target, mode, ask))
        return false;
    failed = false;
    const QFileInfo link(target);
    // A dangling link has no canonical path, so the path given is used.
    destination = link.isSymLink() && link.exists() ? link.canonicalFilePath() : target;
    if (openTemporary(mode)) {
        saving = true;
        return true;
    }
    const QString why = errorString();
    setFileName(target);
    setErrorString(why);
    failed = true;
    return false;
}

// The temporary file sits in the target's folder, so that the rename stays on one file system.
bool CorvelCheckedFile::openTemporary(OpenMode mode)
{
    const QFileInfo info(destination);
    // Appending and read-write access need the old contents, so these are copied first.
    const bool keepsOld = (mode & (Append | ReadOnly)) && info.exists();
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                             QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp");
        if (QFileInfo::exists(name))
            continue;
        if (keepsOld && !QFile::copy(destination, name))
            return false;
        setFileName(name);
        // NewOnly refuses a file that appeared since the check above; a copy made here exists
        // already and is opened without it.
        if (QFile::open(keepsOld ? mode : mode | NewOnly)) {
            // The rename puts the new file in place with its own permissions, so it takes over the
            // old ones first.
            if (info.exists())
                setPermissions(QFile::permissions(destination));
            return true;
        }
        if (keepsOld)
            QFile::remove(name);
        if (error() != OpenError || QFileInfo::exists(name))
            continue;
        return false;
    }
    return false;
}

void CorvelCheckedFile::close()
{
    if (saving)
        commit();
    else
        QFile::close();
}

bool CorvelCheckedFile::commit()
{
    // A repeated call returns the last outcome and renames nothing.
    if (!saving)
        return !failed;
    saving = false;
    const QString temporary = fileName();
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    bool good = error() == NoError && flush() && ::fsync(handle()) == 0;
    QString why = good ? QString() : errorString();
    if (why.isEmpty() && !good)
        why = QString::fromLocal8Bit(std::strerror(errno));
    QFile::close();
    // Closing can still report a failed write, which must prevent the rename.
    if (good && error() != NoError) {
        good = false;
        why = errorString();
    }
    // rename replaces an existing file in one step, so readers find either the old or the new one.
    if (good && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData()) != 0) {
        good = false;
        why = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!good)
        QFile::remove(temporary);
    setFileName(target);
    failed = !good;
    if (!good)
        setErrorString(QStringLiteral("Cannot save '%1': %2").arg(target, why));
    return good;
}

void CorvelCheckedFile::discard()
{
    if (!saving)
        return;
    saving = false;
    const QString temporary = fileName();
    QFile::close();
    QFile::remove(temporary);
    setFileName(target);
}
