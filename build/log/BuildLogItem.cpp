#include "BuildLogItem.h"
#include "BuildLog.h"
#include "SizeTexts.h"

#include <algorithm>

BuildLogItem::BuildLogItem(BuildLogItem *parent) : parentItem(parent) {}

BuildLogItem *BuildLogItem::appendChild()
{
    children.push_back(std::make_unique<BuildLogItem>(this));
    children.back()->owner = owner;
    return children.back().get();
}

void BuildLogItem::repaint()
{
    if (owner)
        emit owner->itemChanged(this);
}

void BuildLogItem::advanceAnimation()
{
    if (!(flagWord & BuildLogFlags::Timed) || completed)
        return;
    spinnerFrame = (spinnerFrame + 1) % 4;
    repaint();
}

void BuildLogItem::setProgressTotal(BuildLogItem *row, int total)
{
    if (!row || row->totalSteps == total)
        return;
    row->totalSteps = total;
    row->repaint();
}

void BuildLogItem::startProgress(BuildLogItem *row, int total)
{
    if (!row)
        return;
    row->totalSteps = total;
    row->doneSteps = 0;
    row->repaint();
}

void BuildLogItem::removeChild(BuildLogItem *item)
{
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [item](const std::unique_ptr<BuildLogItem> &child) { return child.get() == item; }),
                   children.end());
}

void BuildLogItem::setFlags(int flags)
{
    flagWord = flags;
    wordWrap = flags & BuildLogFlags::WordWrap;
    if (flags & BuildLogFlags::Open)
        open = true;
    if (flags & BuildLogFlags::Timed) {
        started = QDateTime::currentDateTime();
        spinnerFrame = 0;
    }
}

void BuildLogItem::setMessageText(const QString &text)
{
    message = text;
    updateIcon();
}

void BuildLogItem::setBookmark(const Bookmark &bookmark)
{
    mark = bookmark;
    line = bookmark.line();
    hasLocation = true;
    draggable = !bookmark.isNull();
}

void BuildLogItem::count(int kind)
{
    mark.setKind(kind);
    switch (kind) {
    case 1:
        ++findCount;
        break;
    case 2:
        ++noteCount;
        break;
    case 3:
        ++warningCount;
        break;
    case 5:
        ++fatalCount;
        ++errorCount;
        break;
    case 4:
        ++errorCount;
        break;
    default:
        break;
    }
    updateIcon();
}

void BuildLogItem::updateIcon()
{
    if (customPixmap)
        return;
    if (fatalCount || errorCount)
        icon = ErrorIcon;
    else if (warningCount)
        icon = WarningIcon;
    else if (findCount)
        icon = EmptyIcon;
    else if (noteCount)
        icon = NoteIcon;
}

void BuildLogItem::markCompleted()
{
    if (completed)
        return;
    completed = true;
    updateTiming();
    statusText = QStringLiteral("Completed");
}

void BuildLogItem::terminate()
{
    if (completed)
        return;
    flagWord |= BuildLogFlags::Terminated;
    completed = true;
    updateTiming();
    statusText = QStringLiteral("Terminated");
}

void BuildLogItem::step()
{
    if (doneSteps >= totalSteps)
        return;
    ++doneSteps;
    updateTiming();
    repaint();
}

void BuildLogItem::updateTiming()
{
    if (!started.isValid())
        return;
    const qint64 elapsed = std::max<qint64>(started.msecsTo(QDateTime::currentDateTime()), 0);
    if (completed) {
        timingText = QString::number(elapsed / 1000.0, 'f', 1) + QStringLiteral(" s");
    } else if (doneSteps > 0 && totalSteps > doneSteps) {
        const qint64 remaining = elapsed * (totalSteps - doneSteps) / doneSteps;
        timingText = QStringLiteral("ETA ") + QString::number(remaining / 1000.0, 'f', 0) + QStringLiteral(" s");
    }
    if (elapsed > 0 && doneSteps > 0) {
        const double perSecond = doneSteps * 1000.0 / double(elapsed);
        rateText = (flagWord & BuildLogFlags::CountsBytes) ? formatByteSize(uint32_t(std::min(perSecond, 4e9)), 1, true) + QStringLiteral("/s")
                                                           : QString::number(perSecond, 'f', 1) + QStringLiteral("/s");
    }
}

void BuildLogItem::setCounts(int errors, int warnings, int notes)
{
    errorCount = errors;
    warningCount = warnings;
    noteCount = notes;
}
