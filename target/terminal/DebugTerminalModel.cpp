/*
 * Holds typed input in two stores: type() appends to the loose keys and moves each finished line
 * to the list, from which both readers take first. Only readChar() falls back on the loose keys.
 * Output runs the other way, to the log if one is open and then to the receiver.
 */
#include "DebugTerminalModel.h"

void DebugTerminalModel::writeText(const QString &text)
{
    if (log.isOpen()) {
        log.write(text.toUtf8());
        log.flush();
    }
    if (textAppended)
        textAppended(text);
}

QString DebugTerminalModel::readLine()
{
    if (lines.isEmpty())
        return QString();
    // An empty line read is no missing line.
    const QString line = lines.takeFirst();
    return line.isNull() ? QStringLiteral("") : line;
}

// A line is consumed in place, and its line feed is returned once it is empty: "ab" gives 'a',
// 'b', '\n'. With no input the result is 0.
int DebugTerminalModel::readChar()
{
    if (!lines.isEmpty()) {
        QString &line = lines.first();
        if (line.isEmpty()) {
            lines.removeFirst();
            return '\n';
        }
        const int character = line.at(0).unicode();
        line.remove(0, 1);
        return character;
    }
    if (keys.isEmpty())
        return 0;
    const int character = keys.at(0).unicode();
    keys.remove(0, 1);
    return character;
}

void DebugTerminalModel::type(const QString &text)
{
    keys += text;
    for (int end; (end = keys.indexOf(QLatin1Char('\n'))) >= 0;) {
        // The program reads the text as typed or pasted: a carriage return is its to interpret.
        lines << keys.left(end);
        keys.remove(0, end + 1);
    }
}

bool DebugTerminalModel::openLogFile(const QString &path, bool truncate)
{
    // QFile must not be given a new name while it is open.
    log.close();
    if (path.isEmpty())
        return true;
    log.setFileName(path);
    return log.open(QIODevice::WriteOnly | QIODevice::Text | (truncate ? QIODevice::Truncate : QIODevice::Append));
}

void DebugTerminalModel::resetInput()
{
    lines.clear();
    keys.clear();
}

QString DebugTerminalModel::takeAllInput()
{
    const QString all = pendingInput().join(QLatin1Char('\n'));
    resetInput();
    return all;
}

void DebugTerminalModel::clear()
{
    resetInput();
    if (log.isOpen()) {
        // Reopening with Truncate is what empties the file.
        log.close();
        log.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate);
    }
}
