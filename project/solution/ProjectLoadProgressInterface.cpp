#include "ProjectLoadProgressInterface.h"

#include <QCoreApplication>

ProjectLoadProgressInterface::~ProjectLoadProgressInterface() = default;

void CollectingLoadProgress::beginGroup(const QString &, int)
{
    ++openGroups;
}

void CollectingLoadProgress::endGroup()
{
    if (openGroups > 0)
        --openGroups;
}

void CollectingLoadProgress::message(const QString &text)
{
    collectedMessages.append(text);
}

void CollectingLoadProgress::warning(const QString &text)
{
    collectedMessages.append(text);
}

// Only the outermost group carries a bar.
void CollectingLoadProgress::setProgress(int value, int total)
{
    if (openGroups == 0)
        return;
    progressValue = value;
    progressTotal = total;
}

void CollectingLoadProgress::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
