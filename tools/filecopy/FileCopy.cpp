#include "FileCopy.h"

#include "ErrorRecord.h"
#include "FileFunctions.h"
#include "FileSystemOperations.h"
#include "FilecopyArgParse.h"
#include "HException.h"
#include "Path.h"
#include "PreprocessCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {
std::string quotedPair(const char *what, const QString &first, const QString &second)
{
    return QStringLiteral("filecopy failed: %1 \"%2\" to \"%3\"").arg(QLatin1String(what), first, second).toLocal8Bit().toStdString();
}

// A link made beside the destination and renamed over it, so an existing destination is only
// ever replaced whole.
bool replaceWithLink(const QString &target, const QString &destination)
{
    const QString temporary = destination + QStringLiteral(".filecopy-link");
    QTx::removeFile(temporary);
    if (!QTx::createSymbolicLink(target, temporary))
        return false;
    if (rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData()) == 0)
        return true;
    QTx::removeFile(temporary);
    return false;
}

// Where a directory entry really is: its folder with every link resolved, its own name as it stands.
QString entryPath(const QString &path)
{
    const QFileInfo info(path);
    return QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName();
}

// The destination is the source's own entry, or the file it leads to: a link put in its place
// would lead to itself, and the file would be gone.
bool isSourceItself(const QString &source, const QString &destination)
{
    const QString place = entryPath(destination);
    return place == entryPath(source) || place == QFileInfo(source).canonicalFilePath();
}

// The text copy; the destination is replaced once the whole text is ready.
void textCopy(const FilecopyArgParse &options, const QString &source, const QString &destination)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw HException(("filecopy failed: can't read from \"" + source + "\" ").toLocal8Bit().toStdString());
    QByteArray bytes;
    {
        QTextStream in(&input);
        QTextStream out(&bytes, QIODevice::WriteOnly);
        preprocessCopy(in, out, makeMacroMap(options.macroDefinitions), options.expandMacros, options.includes,
                       options.preprocess, 0);
    }
    if (!QTx::replaceFile(destination, bytes))
        throw HException(("filecopy failed: can't write to \"" + destination + "\" ").toLocal8Bit().toStdString());
    QTx::copyFileTimes(source, destination);
}

// The one copy mode the options choose; raises HException for a failure that -nofail forgives.
void copyInMode(const FilecopyArgParse &options, const QString &source, const QString &destination,
                bool sourceItself)
{
    if (options.linkToSource) {
        const QString target = Path::relativeOrAbsolutePath(QFileInfo(destination).absolutePath(),
                                                            QFileInfo(source).absoluteFilePath());
        if (sourceItself || !replaceWithLink(target, destination))
            throw HException(quotedPair("can't create symbolic link from", target, destination) + " ");
    } else if (options.expandMacros || options.includes || options.preprocess) {
        textCopy(options, source, destination);
    } else if (options.copyLinks && QFileInfo(source).isSymLink()) {
        const QString target = QTx::readSymbolicLink(source);
        if (target.isEmpty())
            throw HException(("filecopy failed: can't read symbolic link \"" + source + "\"").toLocal8Bit().toStdString());
        // Over the file it leads to, the copied link would take that file's place and lead nowhere.
        if (sourceItself || !replaceWithLink(target, destination))
            throw HException(quotedPair("can't copy symbolic link", source, destination));
    } else if (QFileInfo(source).isDir() || !QTx::copyFile(source, destination, false)) {
        throw HException(quotedPair("can't copy", source, destination));
    }
}

// Raises HException for a failure that -nofail forgives.
void copyOne(const FilecopyArgParse &options, const Path &sourcePath, const QString &destination)
{
    const QString source = sourcePath.toString();
    const bool sourceItself = isSourceItself(source, destination);
    // A link in the destination's place is replaced, never written through to the file it names;
    // the source itself stays.
    if (QFileInfo(destination).isSymLink() && !sourceItself)
        QTx::removeFile(destination);
    if (options.verbose) {
        printf("Copying %s to %s\n", qPrintable(source), qPrintable(destination));
        fflush(stdout);
    }
    // An old destination goes whatever its write bit, yet only once the new one is complete: a
    // read-only one is made writable for the copy, and read-only again when the copy fails.
    const QFileInfo old(destination);
    const bool madeWritable = old.isFile() && !old.isWritable() && !sourceItself &&
                              QTx::setWritable(destination, true);
    try {
        copyInMode(options, source, destination, sourceItself);
    } catch (const HException &) {
        if (madeWritable)
            QTx::setWritable(destination, false);
        throw;
    }
}

}

int runFileCopy(const QStringList &arguments)
{
    QTextStream errors(stderr);
    ErrorRecord record(arguments.value(0).toLocal8Bit(), errors);
    ErrorRecord::setCurrent(&record);
    FilecopyArgParse options;
    int status = 0;
    const bool parsed = options.parseArguments(arguments, status);
    ErrorRecord::setCurrent(nullptr);
    if (!parsed)
        return status;

    QStringList words = options.positionalArguments;
    QString destination = words.takeLast();
    bool intoDirectory = false;
    if (destination.endsWith(QLatin1Char('/'))) {
        destination.chop(1);
        intoDirectory = true;
    } else {
        intoDirectory = QFileInfo(destination).isDir();
    }
    QList<Path> sources;
    for (const QString &word : words) {
        if (word.contains(QLatin1Char('*')) || word.contains(QLatin1Char('?')))
            Path::expandWildcards(Path(word), sources);
        else
            sources.append(Path(word));
    }
    if (options.makeDir)
        QTx::makeDirectory(intoDirectory ? destination : QFileInfo(destination).path());

    for (const Path &source : sources) {
        const QString target = intoDirectory ? destination + QLatin1Char('/') + source.fileName() : destination;
        try {
            copyOne(options, source, target);
        } catch (const IncludeFailure &error) {
            fprintf(stderr, "%s\n", error.message.c_str());
            return 1;
        } catch (const HException &error) {
            fprintf(stderr, "%s\n", error.message.c_str());
            return options.noFail ? 0 : 1;
        }
    }
    return 0;
}
