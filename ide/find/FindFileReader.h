#pragma once
// Delivers the lines of one file to a search, one per call: from the buffer of the editor that has
// the file open (unsaved changes included), else from the file on disk.
#include <base/core/Path.h>

#include <QFile>
#include <QPointer>
#include <QTextStream>

class CodeEdit;

class FindFileReader
{
public:
    // The main window's open editor of the path, when it has one, provides the lines.
    explicit FindFileReader(const Path &path);

    // False at the end, also when the file could not be opened or its editor was closed.
    bool readLine(QString &line);
    int lineCount() const { return count; }
    const Path &filePath() const { return path; }

private:
    // Guarded: the editor may be closed between two steps of a search.
    QPointer<CodeEdit> editor;
    bool fromEditor = false;
    QFile file;
    QTextStream stream;
    Path path;
    int count = 0;
};
