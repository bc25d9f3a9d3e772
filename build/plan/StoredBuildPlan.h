#pragma once
// A build request's plan, kept in its solution's output folder after a run that found nothing to do: the key of
// the request and every path that run looked at, with what it saw there. While the key and every
// path still match, the request has nothing to do again and is answered without loading anything.
#include "FileObservations.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class StoredBuildPlan
{
public:
    explicit StoredBuildPlan(const QString &path) : path(path) {}

    // The plan of a solution's build in one configuration: "<solution> <configuration>/<solution>.qmplan"
    // beside the solution file.
    static QString pathFor(const QString &solutionFile, const QString &configuration);
    // What, besides the files, shapes a request: its arguments, working directory and environment.
    static QByteArray requestKey(const QStringList &arguments);
    // Notes the program's own file and every shared object it runs with: another installation
    // may decide otherwise.
    static void noteProgramFiles();

    // True when the file is whole, of this version and key, and every path in it is as it was. A
    // damaged or truncated plan is never trusted.
    bool holds(const QByteArray &key) const;
    // Writes the plan through a temporary file renamed over the old one; false when it cannot.
    bool store(const QByteArray &key, const std::vector<FileObservations::Entry> &entries) const;
    void remove() const;

    // The bytes of a plan file.
    static QByteArray encoded(const QByteArray &key, const std::vector<FileObservations::Entry> &entries);

private:
    QString path;
};
