#pragma once
// A tool of the user's tools file: its command runs as a child process once per file, on the
// clicked file or on every matching file of a project element, and its output goes to a page
// of its own in the Output window.
#include "Tool.h"

class QStringList;
class SystemMacros;

class ExternalTool : public Tool
{
    Q_OBJECT

public:
    ExternalTool(const QPixmap &pixmap, QObject *parent, const char *name, const QString &message,
                 const QString &commands, const QString &match, const QString &output);

    // Whether a file of the element's tree (the element itself when it is a file) has a name that
    // matches one pattern of `match` as a whole; any file when `match` is empty.
    bool anyFileMatches(ProjectElement *element);

    bool isApplicable() override;
    QString fileFilter() override { return match; }
    void runOnFile() override;
    void runOnElement(ProjectElement *file) override;
    void prepareOutput() override;

    const QString commands;
    const QString match;
    const QString output;

private:
    void run(const QStringList &words, const QString &workingDirectory);
};
