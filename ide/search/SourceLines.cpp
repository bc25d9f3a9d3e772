/*
 * Splits the editor's text, or the file's decoded as UTF-8, at line feeds, so text ending in one
 * yields a last empty line.
 */
#include "SourceLines.h"

#include <base/core/Path.h>
#include <editor/widget/CodeEdit.h>

#include <QFile>

QStringList sourceLines(const CodeEdit *edit, const Path &path)
{
    if (edit)
        return edit->text().split(QLatin1Char('\n'));
    QFile file(path.toString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}
