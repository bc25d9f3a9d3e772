// Tool output into the build log: every line to the text page, and the diagnostics the
// parser recognises as rows of their step's group.
#include "BuildLog.h"
#include "FileLineTracker.h"
#include "Path.h"

#include <algorithm>

BuildLogItem *BuildLog::processOutput(const QString &line, bool isErrorOutput)
{
    return processOutput(0, parser.get(), currentGroup, line, isErrorOutput);
}

BuildLogItem *BuildLog::processOutput(int buildIndex, DiagnosticParser *lineParser, BuildLogItem *parent,
                                      const QString &line, bool isErrorOutput)
{
    addPlainOutput(buildIndex, line, 0, Bookmark());
    if (!lineParser || lineParser->ignoreLine(line))
        return nullptr;
    Bookmark bookmark;
    if (!lineParser->parse(line, bookmark, isErrorOutput))
        return nullptr;
    return addProcessedOutput(buildIndex, parent, bookmark);
}

BuildLogItem *BuildLog::addProcessedOutput(int, BuildLogItem *parent, const Bookmark &given)
{
    Bookmark bookmark = given;
    BuildLogItem *under = parent;
    if (parent && bookmark.kind() == 2) {
        // A note belongs to the error or warning it follows.
        BuildLogItem *last = parent->lastChild();
        if (last && (last->kind() == 4 || last->kind() == 3))
            under = last;
    }
    // Tool output at the top level leaves the user's selection where it is.
    BuildLogItem *row = newItem(under, false);
    row->setMessageText(bookmark.title());
    if (parent) {
        if (bookmark.title().startsWith(QLatin1String("Info:")) &&
            parent->messageText().startsWith(QLatin1String("Linking")))
            for (BuildLogItem *item = parent->parent(); item && item != root(); item = item->parent())
                item->open = true;
        if (bookmark.kind() == 1) {
            pendingFinds.push_back(row);
        } else {
            for (BuildLogItem *pending : pendingFinds) {
                BuildLogItem *moved = newItem(row, false);
                moved->setMessageText(pending->messageText());
                moved->count(pending->kind());
                moved->setBookmark(pending->bookmark());
                // A hit already collected must not stay behind in the locations list.
                std::replace(locationList.begin(), locationList.end(), pending, moved);
                emit itemRemoved(pending);
                pending->parent()->removeChild(pending);
            }
            pendingFinds.clear();
        }
    }
    row->wordWrap = true;
    bookmark.setCategory(QStringLiteral("Build Results"));
    bookmark.setPublished(QDateTime::currentDateTime());
    row->setMessageText(bookmark.title());
    row->setBookmark(bookmark);
    row->count(bookmark.kind());
    countUp(parent, bookmark.kind());
    if (!bookmark.url().isEmpty() && bookmark.kind() > 0 && bookmark.line() > 0)
        tracker->track(Path(bookmark.url()), bookmark.line());
    return row;
}
