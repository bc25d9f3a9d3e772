/*
 * Keeps one log group open for each announced project and configuration, and counts finished steps
 * for the window. beginProject records the group, stepDone and the thread builders find it through
 * groupItemFor, and endProject closes it and drops the record. Records still present at
 * destruction are marked as terminated. Without a window the log is still written, but progress
 * and row updates go nowhere.
 */
#include "CorvelProjectSystemBuilder.h"

#include "BuildLog.h"
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

#include <QCoreApplication>

#include <algorithm>

CorvelProjectSystemBuilder::CorvelProjectSystemBuilder(StandardProjectSystem *projectSystem, BuildLog *log)
    : ProjectSystemBuilder(projectSystem), log(log)
{
}

void CorvelProjectSystemBuilder::idle()
{
    // Event handlers run inside this call, so a user's action can change the state of the build
    // before it returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void CorvelProjectSystemBuilder::setStepTotal(int stepTotal)
{
    total = stepTotal;
}

void CorvelProjectSystemBuilder::beginProject(ProjectElement *element, const QString &text,
                                              const QString &configuration, int stepCount)
{
    BuildLogItem *group =
        log->beginGroup(nullptr, text, BuildLogFlags::Timed | BuildLogFlags::CountsTargets, 0);
    BuildLogItem::setProgressTotal(group, stepCount);
    openGroups.push_back({element, configuration, group});
}

void CorvelProjectSystemBuilder::stepDone(ProjectElement *element, const QString &configuration)
{
    log->step(groupItemFor(element, configuration));
    ++done;
    if (window)
        window->setBuildProgress(done, total);
}

CorvelProjectSystemBuilder::~CorvelProjectSystemBuilder()
{
    // A project the request left before its finish job was cut short, by a cancel or by a failure
    // that ended the request: its row must not go on running.
    for (const OpenGroup &open : openGroups)
        log->terminated(open.group);
}

void CorvelProjectSystemBuilder::endProject(ProjectElement *element, const QString &configuration)
{
    // Looked up before the record is erased below, as the lookup depends on it.
    BuildLogItem *group = groupItemFor(element, configuration);
    // Once cancelled, whatever ends ends unfinished: the row must not read as completed.
    if (stopRequested())
        log->terminated(group);
    log->endGroup(group, QString(), QString());
    if (window && configuration == window->buildConfiguration())
        window->updateElement(element);
    // Matches the exact element, unlike groupItemFor, which also accepts ancestors. Once the
    // record is gone, the destructor no longer marks this group as terminated.
    const auto open = std::find_if(openGroups.begin(), openGroups.end(), [&](const OpenGroup &record) {
        return record.element == element && record.configuration == configuration;
    });
    if (open != openGroups.end())
        openGroups.erase(open);
}

BuildLogItem *CorvelProjectSystemBuilder::groupItemFor(ProjectElement *element, const QString &configuration)
{
    // Nearest level first, and the configuration must match at each one. If only project P has a
    // group, in "Debug", a file below P gets that group for "Debug" and null for "Release".
    for (ProjectElement *level = element; level; level = StandardProjectSystem::parentElement(level))
        for (const OpenGroup &record : openGroups)
            if (record.element == level && record.configuration == configuration)
                return record.group;
    return nullptr;
}

QString CorvelProjectSystemBuilder::buildConfiguration() const
{
    return window ? window->buildConfiguration() : QString();
}

void CorvelProjectSystemBuilder::updateElement(ProjectElement *element)
{
    if (window)
        window->updateElement(element);
}
