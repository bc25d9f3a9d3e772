/*
 * Forwards load steps to the build log as nested groups and keeps a copy of each message and
 * warning. The open-group counter decides which group is outermost, and only that one receives
 * progress.
 */
#include "CorvelProjectLoadProgress.h"

#include <build/log/BuildLog.h>

#include <QCoreApplication>

namespace {

const int kOuterGroupFlags = 0x10406800;
const int kInnerGroupFlags = 0x10402800;
const int kWarningFlags = 0x50000000;

// The icon bit of each kind of step; other kinds have none.
int kindFlags(int kind)
{
    switch (kind) {
    case 0:
        return 0x40000;
    case 2:
        return 0x20000;
    case 3:
        return 0x80000;
    default:
        return 0;
    }
}

} // namespace

CorvelProjectLoadProgress::CorvelProjectLoadProgress(BuildLog *log) : log(log) {}

void CorvelProjectLoadProgress::beginGroup(const QString &text, int kind)
{
    // The counter is still 0 for the first group, so only that one gets a kind icon: kind 0 gives
    // 0x10406800 | 0x40000 = 0x10446800.
    if (depth() == 0)
        topGroupItem = log->beginGroup(text, kOuterGroupFlags | kindFlags(kind), -1);
    else
        log->beginGroup(text, kInnerGroupFlags, -1);
    ++openGroups;
}

void CorvelProjectLoadProgress::endGroup()
{
    // An end without a matching begin is ignored, so the counter cannot go negative.
    if (depth() == 0)
        return;
    log->endGroup(QString(), QString());
    --openGroups;
    if (depth() == 0)
        topGroupItem = nullptr;
}

void CorvelProjectLoadProgress::message(const QString &text)
{
    log->addMessage(text);
    collectedMessages.append(text);
}

void CorvelProjectLoadProgress::warning(const QString &text)
{
    log->addWarning(text, kWarningFlags);
    collectedMessages.append(text);
}

void CorvelProjectLoadProgress::setProgress(int value, int total)
{
    if (!topGroupItem)
        return;
    BuildLogItem::setProgressTotal(topGroupItem, total);
    // An unchanged value skips the repaint, though the total has already been stored.
    if (topGroupItem->doneSteps == value)
        return;
    updateItemProgress(log, topGroupItem, value);
    topGroupItem->repaint();
}

void CorvelProjectLoadProgress::processEvents()
{
    QCoreApplication::processEvents();
}
