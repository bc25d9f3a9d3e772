/*
 * Builds a throwaway source tree in a temporary directory and describes it to clangd. The
 * constructor copies the sources and writes the compilation database; the helpers then map
 * relative names to paths, URIs and text in the copy, and supply the server's arguments and
 * initialize parameters. All of them rest on the one directory, which is deleted with the object.
 */
#pragma once
// A copy of the example solution's sources with a compilation database of their host build, for
// clangd to work on.
#include <editor/lsp/InitializeParameters.h>
#include <editor/lsp/LanguageServerUri.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

class ExampleWorkspace
{
public:
    static constexpr const char *clangd = "/usr/bin/clangd-14";

    ExampleWorkspace()
    {
        // Joined by literal concatenation, so the macro must expand to a string literal.
        const QString example = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");
        const QStringList sources = {"app/main.c", "app/counter.cpp", "format/format.c", "format/format.h"};
        for (const QString &source : sources) {
            // QFile::copy does not create directories, so the parent has to exist first.
            QDir().mkpath(QFileInfo(path(source)).path());
            QFile::copy(example + '/' + source, path(source));
        }
        QFile database(path("compile_commands.json"));
        database.open(QIODevice::WriteOnly);
        QTextStream out(&database);
        out << "[";
        bool first = true;
        for (const QString &source : sources) {
            // A header is not compiled by itself and gets no entry, but it is copied for the
            // sources that include it.
            if (source.endsWith(".h"))
                continue;
            const bool cpp = source.endsWith(".cpp");
            out << (first ? "" : ",") << "{\"directory\":\"" << dir.path() << "\",\"file\":\"" << path(source)
                << "\",\"arguments\":[\"" << (cpp ? "/usr/bin/clang++" : "/usr/bin/clang") << "\",\"-I"
                << path("format") << "\",\"-c\",\"" << path(source) << "\"]}";
            // Cleared only after an entry is written, so skipped headers leave no stray comma.
            first = false;
        }
        // The stream is declared after the file and so is destroyed first, flushing its text while
        // the file is still open.
        out << "]";
    }

    QString path(const QString &relative) const { return dir.filePath(relative); }
    QString uri(const QString &relative) const { return LanguageServer::fileNameToUri(Path(path(relative))); }
    QString read(const QString &relative) const
    {
        QFile file(path(relative));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    // Without the background index a server's work is only what it is asked for.
    QStringList serverArguments(bool backgroundIndex = true) const
    {
        QStringList arguments{"--compile-commands-dir=" + dir.path(), "--log=error", "--pch-storage=memory"};
        if (!backgroundIndex)
            arguments << "--background-index=false";
        return arguments;
    }
    static QString initializeParameters()
    {
        LanguageServer::InitializeParameters parameters;
        parameters.productName = QStringLiteral("halvane");
        parameters.version = QStringLiteral("1.0");
        // The protocol lets a server exit by itself once this process is gone.
        parameters.processId = QCoreApplication::applicationPid();
        return parameters.toJson();
    }

    QTemporaryDir dir;
};
