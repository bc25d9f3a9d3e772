/*
 * Keeps bookmarks in a map under their UUIDs and emits changed() after each addition, refresh or
 * removal. Adding looks for the URL first and falls back to storeBookmark(), which goes by
 * identity alone. The map is not ordered by sequence, so the sequence queries sort or scan its
 * values.
 */
#include "HistoryManager.h"

#include <algorithm>

HistoryManager::HistoryManager(const QString &, int mode, QObject *parent) : QObject(parent), storeMode(mode) {}

void HistoryManager::addBookmark(const Bookmark &bookmark)
{
    if (!enabled)
        return;
    for (Bookmark &entry : entries)
        if (entry.url() == bookmark.url()) {
            // A known URL only gets a new time; nothing else is taken from the given bookmark.
            entry.published = QDateTime::currentDateTime();
            emit changed();
            return;
        }
    storeBookmark(bookmark);
}

Bookmark HistoryManager::storeBookmark(const Bookmark &bookmark)
{
    if (!enabled)
        return bookmark;
    Bookmark stored = bookmark;
    if (stored.uuid.isNull())
        stored.uuid = QUuid::createUuid();
    entries.insert(stored.uuid, stored);
    emit changed();
    return stored;
}

void HistoryManager::removeFrom(const Bookmark &bookmark)
{
    if (bookmark.url().isEmpty())
        return;
    // Sequences 3, 5 and 8 with a bookmark of 5 leave only 3.
    for (auto entry = entries.begin(); entry != entries.end();)
        entry = entry->sequence >= bookmark.sequence ? entries.erase(entry) : std::next(entry);
    emit changed();
}

QList<Bookmark> HistoryManager::bookmarksBySequence(int limit) const
{
    QList<Bookmark> sorted = entries.values();
    std::sort(sorted.begin(), sorted.end(), [](const Bookmark &a, const Bookmark &b) { return a.sequence < b.sequence; });
    return sorted.mid(0, limit);
}

int HistoryManager::maxSequence() const
{
    int greatest = 0;
    for (const Bookmark &entry : entries)
        greatest = std::max(greatest, entry.sequence);
    return greatest;
}

void HistoryManager::clear()
{
    entries.clear();
    emit changed();
}
