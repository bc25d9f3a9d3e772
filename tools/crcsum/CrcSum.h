#pragma once
// Lists the CRC-32 of files, or writes them as a manifest (the installation's file list), walking
// directories on request and skipping paths that match ignore patterns.
#include <QByteArray>
#include <QRegExp>
#include <QString>
#include <QStringList>

class CrcSum
{
public:
    // Throws HException for an unknown option or a missing value; help is then set for a usage text.
    void parseArguments(const QStringList &words);
    // The whole run after the command line; throws HException at the first failure.
    void run();
    // The lines written so far.
    const QByteArray &output() const { return text; }

    static void printUsage();

    bool help = false;
    QList<QRegExp> ignorePatterns;
    bool invert = false;
    bool manifest = false;
    QString manifestName;
    QString manifestVersion;
    bool recursive = false;
    QStringList paths;

private:
    void sumPath(const QString &path);
    void sumFile(const QString &path);

    QByteArray text;
};

// The program over its arguments (program name first); the exit status.
int runCrcSum(const QStringList &arguments);
