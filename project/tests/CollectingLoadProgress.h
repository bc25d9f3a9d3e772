#pragma once
// A solution-load progress that only counts the open groups and keeps the lines it is given, for
// tests that look at what a load reports.
#include <project/solution/ProjectLoadProgressInterface.h>

#include <QCoreApplication>

class CollectingLoadProgress : public ProjectLoadProgressInterface
{
public:
    void beginGroup(const QString &, int) override { ++openGroups; }
    void endGroup() override
    {
        if (openGroups > 0)
            --openGroups;
    }
    void message(const QString &text) override { collectedMessages.append(text); }
    void warning(const QString &text) override { collectedMessages.append(text); }
    int depth() override { return openGroups; }
    // Only the outermost group carries a bar.
    void setProgress(int value, int total) override
    {
        if (openGroups == 0)
            return;
        progressValue = value;
        progressTotal = total;
    }
    void processEvents() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    QStringList messages() override { return collectedMessages; }

    int progressValue = 0;
    int progressTotal = 0;

private:
    int openGroups = 0;
    QStringList collectedMessages;
};
