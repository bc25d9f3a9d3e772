#pragma once
// Where the loading of a solution reports its steps, messages and progress; every caller accepts none.
#include <QString>
#include <QStringList>

class ProjectLoadProgressInterface
{
public:
    virtual void beginGroup(const QString &text, int kind) = 0;
    virtual void endGroup() = 0;
    virtual void message(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual int depth() = 0;
    virtual void setProgress(int value, int total) = 0;
    virtual void processEvents() = 0;
    virtual QStringList messages() = 0;
    virtual ~ProjectLoadProgressInterface();
};
