/*
 * Chooses the source of the lines once, in the constructor, and readLine then follows that choice.
 */
#include "FindFileReader.h"

#include <mainwindow/CorvelWindow.h>

#include <editor/widget/CodeEdit.h>
#include <settings/EnvironmentSettings.h>

#include <QTextCodec>

FindFileReader::FindFileReader(const Path &filePath) : path(filePath)
{
    if (corvelWindow)
        editor = dynamic_cast<CodeEdit *>(corvelWindow->findEdit(path));
    // Kept apart from the pointer, which turns null when the editor closes; the reader then ends
    // instead of changing source.
    fromEditor = editor;
    if (fromEditor)
        return;
    file.setFileName(path.toString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    stream.setDevice(&file);
    const EnvironmentSettings *settings = EnvironmentSettings::current();
    stream.setCodec(settings ? settings->defaultTextCodec() : QTextCodec::codecForLocale());
}

bool FindFileReader::readLine(QString &line)
{
    if (fromEditor) {
        if (!editor || count >= editor->lineCount())
            return false;
        // After the call count is the 1-based number of the line delivered: the first call reads
        // index 0 and leaves 1.
        line = editor->lines.lineText(count++);
        return true;
    }
    if (!file.isOpen())
        return false;
    if (stream.atEnd()) {
        file.close();
        return false;
    }
    line = stream.readLine();
    ++count;
    return true;
}
