/*
 * Keeps a journal of file changes, one per line, and acts on it by reading it back. The first line
 * holds the kind and the process id; aboutToWrite, aboutToRemove and announce add the changes, and
 * commit closes the list with a C line. The commit, the destructor and recover all end in replay,
 * which works from the file alone and so needs nothing from the process that wrote it. Replay
 * carries a removal or a committed installation to its end, and otherwise puts the old files back.
 */
#include "PackageInstallJournal.h"

#include <base/core/FileSystemOperations.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QSet>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const char journalSuffix[] = ".journal";

// The journals this process is writing, which a recovery meanwhile must leave alone.
QSet<QString> &activeJournals()
{
    static QSet<QString> paths;
    return paths;
}

QString journalFolder(const QString &packagesDirectory)
{
    return packagesDirectory + QStringLiteral("/packages");
}

// Signal 0 delivers nothing and only asks whether the process exists; EPERM means that it does but
// may not be signalled. Zero and negative numbers would address process groups, so they count as
// not running, as does a head line without a readable number.
bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// W marks a path about to be written, K one moved to its aside name, D one that a removal deletes.
// Only K lines carry an aside.
struct Entry {
    char operation;
    QString path;
    QString aside;
};

// Each line: the operation, a tab, the path, a tab, where it was put aside (may be empty).
QList<Entry> readEntries(QFile &file, qint64 &pid, char &kind, bool &committed)
{
    QList<Entry> entries;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const QStringList head = in.readLine().split(QLatin1Char('\t'));
    pid = head.value(1).toLongLong();
    // The appended zero byte gives at(0) something to return when the field is empty, so an empty
    // journal reads as kind 0.
    kind = head.value(0).toLatin1().append(char(0)).at(0);
    committed = false;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // A line the kill cut short ends the record.
        if (fields.size() != 3)
            break;
        const char operation = fields[0].toLatin1().append(char(0)).at(0);
        if (operation == 'C') {
            committed = true;
            break;
        }
        entries.append({operation, fields[1], fields[2]});
    }
    return entries;
}

void putBack(const Entry &entry)
{
    if (entry.operation == 'W')
        QTx::removeFile(entry.path);
    // The K line is written before the rename, so a kill between the two leaves nothing aside: the
    // original still stands at its path and is not touched.
    if (!entry.aside.isEmpty() && QFileInfo::exists(entry.aside)) {
        // QFile::rename does not replace an existing file, so the path is cleared first.
        QTx::removeFile(entry.path);
        QFile::rename(entry.aside, entry.path);
    }
}

} // namespace

PackageInstallJournal::PackageInstallJournal(const QString &packagesDirectory, Kind kind) : kind(kind)
{
    // Tells apart the journals of one process: process 42 writes .42-1.journal, then
    // .42-2.journal.
    static int journals = 0;
    const QString folder = journalFolder(packagesDirectory);
    QDir().mkpath(folder);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    file.setFileName(folder + QStringLiteral("/.") + pid + QLatin1Char('-') + QString::number(++journals)
                     + QLatin1String(journalSuffix));
    // A failure here leaves ok false, and each later record then fails without writing. The head
    // is only flushed; the fdatasync of the first record covers it too.
    ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
         && file.write((kind == Installation ? QByteArray("I\t") : QByteArray("R\t")) + pid.toLatin1() + '\n') > 0
         && file.flush();
    activeJournals().insert(file.fileName());
}

PackageInstallJournal::~PackageInstallJournal()
{
    activeJournals().remove(file.fileName());
    // A removal dropped without a commit is not undone: replay carries on with the announced
    // files.
    if (committed || !file.isOpen())
        return;
    file.close();
    replay(file.fileName());
}

bool PackageInstallJournal::record(char operation, const QString &path, const QString &aside)
{
    // flush hands the line to the system and fdatasync waits for the disk; the file it names may
    // change only after both. One failure keeps ok false for good.
    ok = ok && file.write(QByteArray(1, operation) + '\t' + path.toUtf8() + '\t' + aside.toUtf8() + '\n') > 0
         && file.flush() && ::fdatasync(file.handle()) == 0;
    return ok;
}

bool PackageInstallJournal::aboutToWrite(const QString &path)
{
    // exists follows links and is false for one whose target is missing, so isSymLink is asked
    // too; such a link is moved aside, not written through.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return record('W', path, QString());
    return aboutToRemove(path) && record('W', path, QString());
}

bool PackageInstallJournal::aboutToRemove(const QString &path)
{
    // For process 42 the first file "f" goes to "f.undo-42-1", in the same folder, so that the
    // move stays a plain rename.
    const QString aside = path + QStringLiteral(".undo-") + QString::number(QCoreApplication::applicationPid())
                          + QLatin1Char('-') + QString::number(++counter);
    return record('K', path, aside) && QFile::rename(path, aside);
}

void PackageInstallJournal::announce(const QStringList &paths)
{
    if (kind != Removal)
        return;
    // One sync after the loop serves the whole list, where record syncs line by line. The second
    // tab gives readEntries its three fields, with an empty aside.
    for (const QString &path : paths)
        ok = ok && file.write("D\t" + path.toUtf8() + "\t\n") > 0;
    ok = ok && file.flush() && ::fdatasync(file.handle()) == 0;
}

void PackageInstallJournal::discard(const QString &path)
{
    // A removal deletes even when the record could not be written: the next start only finishes it.
    if (kind == Removal)
        QTx::removeFile(path);
    else if (QFileInfo::exists(path))
        aboutToRemove(path);
}

void PackageInstallJournal::commit()
{
    if (!file.isOpen())
        return;
    // Once the commit line is down a kill can only finish the clean-up.
    record('C', QString(), QString());
    // Replay goes by the C line in the file, not by this flag, which keeps the destructor from
    // replaying.
    committed = true;
    file.close();
    replay(file.fileName());
}

void PackageInstallJournal::replay(const QString &journalPath)
{
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly))
        return;
    qint64 pid = 0;
    char kind = 0;
    bool done = false;
    const QList<Entry> entries = readEntries(journal, pid, kind, done);
    journal.close();
    if (kind == 'R' || done) {
        // A removal goes on to its end; a committed installation drops what it kept aside.
        for (const Entry &entry : entries) {
            if (entry.operation == 'D')
                QTx::removeFile(entry.path);
            if (!entry.aside.isEmpty())
                QTx::removeFile(entry.aside);
        }
    } else {
        // Last change first: replacing "f" records K and then W. Backwards, W deletes the new "f"
        // and K brings the old one back; forwards, W would delete the file just restored.
        for (int i = entries.size() - 1; i >= 0; --i)
            putBack(entries[i]);
    }
    // Goes last: when a removal or a committed installation is cut off in its loop, recover still
    // finds the journal and repeats the deletions.
    QTx::removeFile(journalPath);
}

void PackageInstallJournal::recover(const QString &packagesDirectory)
{
    const QDir folder(journalFolder(packagesDirectory));
    for (const QString &name : folder.entryList({QStringLiteral(".*") + QLatin1String(journalSuffix)},
                                                QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile journal(folder.filePath(name));
        // The names are compared as strings, so a journal is recognised as active only when both
        // were built from the same spelling of the packages directory.
        if (activeJournals().contains(journal.fileName()) || !journal.open(QIODevice::ReadOnly))
            continue;
        qint64 pid = 0;
        char kind = 0;
        bool done = false;
        // Read here for the pid alone. An inactive journal bearing this process's own number can
        // stem from an earlier process that had it, so it is replayed although that number is
        // running.
        readEntries(journal, pid, kind, done);
        journal.close();
        // Another process still at work keeps its journal.
        if (pid != QCoreApplication::applicationPid() && processRuns(pid))
            continue;
        replay(journal.fileName());
    }
}
