/*
 * These are the behaviours a builder inherits when it overrides only part of the interface. Most
 * are empty, but some lead into others: a redirected command falls back to runCommand, a failed
 * job to error, and writeLines does real file work, then calls error and terminate when it fails.
 */
#include "Builder.h"
#include "BuildFileWriter.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

Builder::~Builder() = default;

void Builder::beginStep(ProjectElement *, const QString &, const QString &, int) {}

void Builder::endStep(ProjectElement *, const QString &) {}

void Builder::runCommand(const QString &, const QStringList &, const QString &) {}

void Builder::runRedirectedCommand(const QString &workingDirectory, const QStringList &arguments,
                                   const QStringList &, const QString &outputFile)
{
    runCommand(workingDirectory, arguments, outputFile);
}

// Reports the end at once, so a caller waiting on a builder that runs nothing is not held up. The
// exit status is left untouched, so the caller must set it beforehand.
bool Builder::commandFinished(ProjectElement *, const QString &, int &)
{
    return true;
}

void Builder::error(const QString &) {}

void Builder::jobFailed(const QString &text, bool)
{
    error(text);
}

void Builder::warning(const QString &) {}

void Builder::note(const QString &) {}

void Builder::message(const QString &) {}

void Builder::information(const QString &) {}

void Builder::terminate() {}

DiagnosticParser *Builder::diagnosticParser()
{
    return nullptr;
}

bool Builder::writeLines(const QString &fileName, const QStringList &lines)
{
    const QString directory = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(directory)) {
        error(QStringLiteral("cannot dirmake ") + fileName);
        terminate();
        return false;
    }
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + '\n';
    // Set by writeBuildFile, and used only to choose between the two error texts.
    bool opened = false;
    if (!writeBuildFile(fileName, text, &opened)) {
        error((opened ? QStringLiteral("cannot write ") : QStringLiteral("cannot open ")) + fileName);
        terminate();
        return false;
    }
    return true;
}

void Builder::removeFile(const QString &, bool) {}

void Builder::beginJob(ProjectElement *, const QString &, unsigned, int, const std::vector<int> &) {}

void Builder::waitDescriptors(std::vector<int> &) {}
