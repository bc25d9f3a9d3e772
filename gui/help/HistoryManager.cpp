#include "HistoryManager.h"

#include <base/core/Settings.h>
#include <settings/EnvironmentSettings.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

::Settings *store()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->settingsStore(EnvironmentSettings::ReleaseStoreIndex) : nullptr;
}

QList<HistoryManager *> &liveManagers()
{
    static QList<HistoryManager *> managers;
    return managers;
}

} // namespace

HistoryManager::HistoryManager(const QString &settingsKey, int mode, QObject *parent)
    : QObject(parent), key(settingsKey), loadMode(mode)
{
    liveManagers().append(this);
    load();
}

HistoryManager::~HistoryManager()
{
    liveManagers().removeOne(this);
}

void HistoryManager::saveAll()
{
    for (HistoryManager *manager : qAsConst(liveManagers()))
        manager->save();
}

void HistoryManager::addBookmark(const Bookmark &bookmark)
{
    if (!recording)
        return;
    Bookmark entry = bookmark;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].url() == bookmark.url()) {
            entry = list.takeAt(i);
            break;
        }
    if (entry.uuid.isNull())
        entry.uuid = QUuid::createUuid();
    // The front of the list is the place visited last.
    list.prepend(entry);
    const QDateTime now = QDateTime::currentDateTime();
    for (Bookmark &visited : list)
        if (visited.url() == bookmark.url()) {
            ++visited.visitCount;
            visited.lastVisited = now;
            if (bookmark.line >= 0)
                visited.line = bookmark.line;
            if (!bookmark.title().isEmpty())
                visited.setTitle(bookmark.title());
            visited.rating = bookmark.rating;
        }
    commit();
}

void HistoryManager::touch(const Bookmark &bookmark)
{
    if (!recording)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    for (Bookmark &entry : list)
        if (entry.url() == bookmark.url())
            entry.lastVisited = now;
    commit();
}

void HistoryManager::addLink(const QString &title, const QString &address, const QString &category, int importance,
                             int flag, const QString &tags)
{
    if (!recording)
        return;
    for (const Bookmark &entry : qAsConst(list))
        if (entry.url() == address && entry.title() == title)
            return;
    Bookmark link(address, -1, -1, title, 0);
    link.uuid = QUuid::createUuid();
    link.rating = importance;
    // Pinned links survive "Remove Unpinned", and only pinned feeds are read.
    link.pinned = flag != 0;
    link.category = category;
    link.tags = tags;
    list.append(link);
    commit();
}

QList<Bookmark> HistoryManager::bookmarksOfKind(int kind, int maximum) const
{
    if (kind == LastVisitedOrder) {
        QList<Bookmark> recent = list;
        std::stable_sort(recent.begin(), recent.end(),
                         [](const Bookmark &a, const Bookmark &b) { return a.lastVisited > b.lastVisited; });
        return recent.mid(0, maximum);
    }
    QList<Bookmark> found;
    for (const Bookmark &entry : list)
        if (entry.kind == kind && found.size() < maximum)
            found.append(entry);
    return found;
}

void HistoryManager::setLastClosed(const Bookmark &bookmark)
{
    for (Bookmark &entry : list)
        if (entry.url() == bookmark.url()) {
            entry.lastClosed = QDateTime::currentDateTime();
            commit();
            return;
        }
}

Bookmark HistoryManager::storeBookmark(const Bookmark &bookmark)
{
    if (!recording)
        return bookmark;
    Bookmark stored = bookmark;
    if (stored.uuid.isNull())
        stored.uuid = QUuid::createUuid();
    auto same = std::find_if(list.begin(), list.end(), [&](const Bookmark &entry) { return entry.uuid == stored.uuid; });
    if (same != list.end())
        *same = stored;
    else
        list.append(stored);
    commit();
    return stored;
}

void HistoryManager::replaceLocations(const QList<Bookmark> &bookmarks)
{
    for (Bookmark bookmark : bookmarks) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Bookmark &entry) {
                                      return entry.url() == bookmark.url() && entry.title() == bookmark.title();
                                  }),
                   list.end());
        bookmark.uuid = QUuid::createUuid();
        list.append(bookmark);
    }
    commit();
}

void HistoryManager::removeFrom(const Bookmark &bookmark)
{
    if (bookmark.url().isEmpty())
        return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Bookmark &entry) { return entry.sequence >= bookmark.sequence; }),
               list.end());
    commit();
}

QList<Bookmark> HistoryManager::bookmarksBySequence(int limit) const
{
    QList<Bookmark> sorted = list;
    std::sort(sorted.begin(), sorted.end(), [](const Bookmark &a, const Bookmark &b) { return a.sequence < b.sequence; });
    return sorted.mid(0, limit);
}

int HistoryManager::maxSequence() const
{
    int greatest = 0;
    for (const Bookmark &entry : list)
        greatest = std::max(greatest, entry.sequence);
    return greatest;
}

QList<Bookmark> HistoryManager::selectBookmarks(const BookmarkFilter &filter, int maximum) const
{
    QList<Bookmark> selection = list;
    if (filter.first() == 0 && filter.second() == 0)
        return selection;
    setBookmarkSortFilter(filter);
    std::stable_sort(selection.begin(), selection.end(), bookmarkSortLess);
    setBookmarkSortFilter(BookmarkFilter());
    return selection.mid(0, maximum);
}

QList<Bookmark> HistoryManager::bookmarksSortedBy(int column, int maximum) const
{
    return selectBookmarks(BookmarkFilter(column, 0, 0), maximum);
}

Bookmark *HistoryManager::entryFor(const Bookmark &bookmark)
{
    if (bookmark.uuid.isNull())
        return nullptr;
    for (Bookmark &entry : list)
        if (entry.uuid == bookmark.uuid)
            return &entry;
    return nullptr;
}

bool HistoryManager::contains(const Bookmark &bookmark) const
{
    return const_cast<HistoryManager *>(this)->entryFor(bookmark);
}

bool HistoryManager::isPinned(const Bookmark &bookmark) const
{
    const Bookmark *entry = const_cast<HistoryManager *>(this)->entryFor(bookmark);
    return entry && entry->pinned;
}

void HistoryManager::removeBookmark(const Bookmark &bookmark)
{
    if (!entryFor(bookmark))
        return;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Bookmark &entry) { return entry.uuid == bookmark.uuid; }),
               list.end());
    commit();
}

template <typename Value>
void HistoryManager::setField(const Bookmark &bookmark, Value Bookmark::*field, const Value &value)
{
    Bookmark *entry = recording ? entryFor(bookmark) : nullptr;
    if (!entry || (*entry).*field == value)
        return;
    (*entry).*field = value;
    commit();
}

void HistoryManager::setRating(const Bookmark &bookmark, int rating)
{
    setField(bookmark, &Bookmark::rating, rating);
}

void HistoryManager::setPinned(const Bookmark &bookmark, bool pinned)
{
    setField(bookmark, &Bookmark::pinned, pinned);
}

void HistoryManager::setCategory(const Bookmark &bookmark, const QString &category)
{
    setField(bookmark, &Bookmark::category, category);
}

void HistoryManager::clear()
{
    list.clear();
    commit();
}

void HistoryManager::removePackageEntries(const QString &name)
{
    const int before = list.size();
    for (int i = list.size() - 1; i >= 0; --i)
        if (list[i].tags.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(name))
            list.removeAt(i);
    if (list.size() != before)
        commit();
}

void HistoryManager::removeUrl(const QString &url)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].url() == url) {
            list.removeAt(i);
            commit();
            return;
        }
}

void HistoryManager::commit()
{
    save();
    emit changed();
}

void HistoryManager::load()
{
    ::Settings *settings = store();
    if (key.isEmpty() || !settings)
        return;
    const QJsonArray entries = QJsonDocument::fromJson(settings->value(key).toUtf8()).array();
    for (const QJsonValue &value : entries) {
        const QJsonObject object = value.toObject();
        Bookmark entry(object.value(QLatin1String("url")).toString(), object.value(QLatin1String("line")).toInt(-1),
                       object.value(QLatin1String("column")).toInt(-1), object.value(QLatin1String("title")).toString(),
                       object.value(QLatin1String("kind")).toInt());
        entry.category = object.value(QLatin1String("category")).toString();
        entry.tags = object.value(QLatin1String("tags")).toString();
        entry.pinned = object.value(QLatin1String("pinned")).toBool();
        entry.lastVisited = QDateTime::fromString(object.value(QLatin1String("visited")).toString(), Qt::ISODate);
        entry.published = QDateTime::fromString(object.value(QLatin1String("published")).toString(), Qt::ISODate);
        entry.lastClosed = QDateTime::fromString(object.value(QLatin1String("closed")).toString(), Qt::ISODate);
        entry.visitCount = object.value(QLatin1String("visits")).toInt();
        entry.rating = object.value(QLatin1String("importance")).toInt();
        entry.content = object.value(QLatin1String("content")).toString();
        entry.channel = object.value(QLatin1String("channel")).toString();
        // Identities last one run: windows find the entries they show by them.
        entry.uuid = QUuid::createUuid();
        list.append(entry);
    }
}

void HistoryManager::save()
{
    ::Settings *settings = store();
    if (key.isEmpty() || !settings)
        return;
    QJsonArray entries;
    for (const Bookmark &entry : qAsConst(list))
        entries.append(QJsonObject{{QLatin1String("url"), entry.url()},
                                   {QLatin1String("title"), entry.title()},
                                   {QLatin1String("line"), entry.line},
                                   {QLatin1String("column"), entry.column},
                                   {QLatin1String("kind"), entry.kind},
                                   {QLatin1String("category"), entry.category},
                                   {QLatin1String("tags"), entry.tags},
                                   {QLatin1String("pinned"), entry.pinned},
                                   {QLatin1String("visited"), entry.lastVisited.toString(Qt::ISODate)},
                                   {QLatin1String("published"), entry.published.toString(Qt::ISODate)},
                                   {QLatin1String("closed"), entry.lastClosed.toString(Qt::ISODate)},
                                   {QLatin1String("visits"), entry.visitCount},
                                   {QLatin1String("importance"), entry.rating},
                                   {QLatin1String("content"), entry.content},
                                   {QLatin1String("channel"), entry.channel}});
    settings->setValue(key, QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact)));
}
