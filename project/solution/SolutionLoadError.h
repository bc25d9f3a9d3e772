#pragma once
// The failure of reading or linking a solution file: the file, the message and, for XML errors,
// where in the file it lies.
#include <QString>

class SolutionLoadError
{
public:
    SolutionLoadError(const QString &fileName, const QString &message)
        : fileName(fileName), message(message)
    {
    }
    SolutionLoadError(const QString &fileName, const QString &message, int line)
        : fileName(fileName), hasPosition(true), message(message), line(line), column(0)
    {
    }

    // The file and the reason as one line for a window or a log. Reasons that read on from the
    // name (" does not exist") follow it directly; the others, the XML reader's among them, after
    // ": ".
    QString text() const
    {
        QString shown = fileName + (message.startsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(": ")) + message;
        if (hasPosition)
            shown += QStringLiteral(" (line %1)").arg(line);
        return shown;
    }

    QString fileName;
    bool hasPosition = false;
    QString message;
    int line = -1;
    int column = -1;
};

// Asked when a solution file does not exist: true lets the loader try it anyway.
class ProjectFileNotFoundErrorHandler
{
public:
    virtual ~ProjectFileNotFoundErrorHandler();
    virtual bool fileNotFound(const QString &fileName) = 0;
};
