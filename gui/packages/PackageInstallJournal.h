#pragma once
// The record of one installation or removal in progress, kept beside the installed descriptions and
// written before each change it lists, so that a process killed half-way leaves no half-installed
// package: the next start undoes an unfinished installation (restoring the files it replaced) and
// completes an unfinished removal.
#include <QFile>
#include <QString>

class PackageInstallJournal
{
public:
    enum Kind { Installation, Removal };

    PackageInstallJournal(const QString &packagesDirectory, Kind kind);
    // An installation that was not committed is undone here.
    ~PackageInstallJournal();
    PackageInstallJournal(const PackageInstallJournal &) = delete;
    PackageInstallJournal &operator=(const PackageInstallJournal &) = delete;

    // Installation: the file is about to be written; one that exists is moved aside first.
    // False when it could not be recorded or moved aside.
    bool aboutToWrite(const QString &path);
    // Installation: the file goes, kept aside until the commit.
    bool aboutToRemove(const QString &path);
    // Removal: the files about to go, all recorded before the first goes, so the next start can
    // finish the job.
    void announce(const QStringList &paths);
    // The file of an installed package goes: a removal deletes it, an installation keeps it aside.
    void discard(const QString &path);
    // The change is complete: what was kept aside goes, and the record with it.
    void commit();

    // Ends what journals of processes that no longer run left behind in the packages folder.
    static void recover(const QString &packagesDirectory);

private:
    bool record(char operation, const QString &path, const QString &aside);
    static void replay(const QString &journalPath);

    Kind kind;
    QFile file;
    int counter = 0;
    bool ok = false;
    bool committed = false;
};
