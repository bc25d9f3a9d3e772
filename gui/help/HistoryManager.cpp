#include "HistoryManager.h"

#include <base/core/Base64.h>
#include <base/core/HException.h>
#include <base/json/JSONAccessors.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QDataStream>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// The store text's format: this version, then one bookmark record per entry.
const qint32 formatVersion = 10;
// Entries last visited or published longer ago than this are not loaded again.
const int keptDays = 60;

QList<HistoryManager *> &liveStores()
{
    static QList<HistoryManager *> stores;
    return stores;
}

HistoryManager::Clock currentTime = &QDateTime::currentDateTime;

// A whole-number member of an earlier release's entry, kept within int.
int integerMember(const JSON::ObjectMap &entry, const QString &name, int defaultValue)
{
    const double value = JSON::memberNumber(entry, name, defaultValue);
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

QDateTime timeMember(const JSON::ObjectMap &entry, const QString &name)
{
    return QDateTime::fromString(JSON::memberString(entry, name), Qt::ISODate);
}

// Visits are stamped in the order they happen, also within one millisecond, so that the newest
// visit is always the one sorted first.
QDateTime lastVisitTime;

QDateTime visitTime()
{
    QDateTime now = currentTime();
    if (lastVisitTime.isValid() && now <= lastVisitTime)
        now = lastVisitTime.addMSecs(1);
    lastVisitTime = now;
    return now;
}

bool agedOut(const QDateTime &date, const QDateTime &now)
{
    return date.isValid() && date.daysTo(now) > keptDays;
}

} // namespace

HistoryManager::HistoryManager(const QString &settingsKey, int mode, QObject *parent)
    : QObject(parent), loadMode(mode)
{
    if (!settingsKey.isEmpty()) {
        const QString internal = QStringLiteral("(Internal)");
        settingClass = std::make_unique<PropertyClass>(settingsKey, int(PropertyType::StringList), internal, internal,
                                                       internal, internal, QString(), 0);
        setting = std::make_unique<EnvironmentPropertyValue>(settingClass.get(),
                                                             int(EnvironmentSettings::ReleaseStoreIndex));
    }
    load();
    liveStores().append(this);
}

HistoryManager::~HistoryManager()
{
    liveStores().removeAll(this);
}

void HistoryManager::setClock(Clock now)
{
    currentTime = now ? now : &QDateTime::currentDateTime;
    lastVisitTime = QDateTime();
}

void HistoryManager::load()
{
    if (!setting)
        return;
    const QString text = setting->propertyValue();
    // Earlier releases kept the store as a JSON array; it is read once, and the next save
    // writes the store's own form.
    if (text.startsWith(QLatin1Char('[')))
        loadJson(text);
    else
        loadStream(QTx::fromBase64(text));
}

void HistoryManager::loadStream(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    qint32 version = 0;
    stream >> version;
    if (version != formatVersion)
        return;
    QSet<QPair<QString, QString>> seen;
    while (!stream.atEnd()) {
        Bookmark bookmark;
        bookmark.read(stream, version);
        // A record cut short is completed with the stream's defaults; a corrupt one ends the store.
        if (stream.status() == QDataStream::ReadCorruptData)
            break;
        keepLoaded(bookmark, seen);
    }
    emit changed();
}

void HistoryManager::loadJson(const QString &text)
{
    std::unique_ptr<JSON::Value> entries;
    try {
        entries = std::make_unique<JSON::Value>(text);
    } catch (const HException &) {
        return; // a damaged text reads as no store, as a stream of another version does
    }
    QSet<QPair<QString, QString>> seen;
    for (const JSON::Value *value : entries->toArray()) {
        const JSON::ObjectMap &object = value->toObject();
        Bookmark entry(JSON::memberString(object, QStringLiteral("url")),
                       integerMember(object, QStringLiteral("line"), -1),
                       integerMember(object, QStringLiteral("column"), -1),
                       JSON::memberString(object, QStringLiteral("title")),
                       integerMember(object, QStringLiteral("kind"), 0));
        entry.setCategory(JSON::memberString(object, QStringLiteral("category")));
        entry.setPackages(JSON::memberString(object, QStringLiteral("tags")));
        entry.setPinned(JSON::memberBool(object, QStringLiteral("pinned")));
        entry.setLastVisited(timeMember(object, QStringLiteral("visited")));
        entry.setPublished(timeMember(object, QStringLiteral("published")));
        entry.setLastClosed(timeMember(object, QStringLiteral("closed")));
        entry.setVisitCount(integerMember(object, QStringLiteral("visits"), 0));
        entry.setRating(integerMember(object, QStringLiteral("importance"), 0));
        entry.setContent(JSON::memberString(object, QStringLiteral("content")));
        keepLoaded(entry, seen);
    }
    emit changed();
}

void HistoryManager::keepLoaded(const Bookmark &bookmark, QSet<QPair<QString, QString>> &seen)
{
    const QDateTime now = currentTime();
    if (agedOut(bookmark.lastVisited(), now) || agedOut(bookmark.published(), now))
        return;
    if (loadMode != 0 && loadMode != 1)
        return;
    // The first of the records with the same place wins: one per URL, or per URL and title.
    const QPair<QString, QString> place(bookmark.url(), loadMode == 1 ? bookmark.title() : QString());
    if (seen.contains(place))
        return;
    seen.insert(place);
    insert(bookmark);
}

void HistoryManager::save()
{
    if (!setting)
        return;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << formatVersion;
    for (const Bookmark &entry : qAsConst(bookmarks))
        entry.write(stream);
    // The settings may have been read again or reset since the store last wrote them.
    setting->invalidate();
    setting->setPropertyValue(QString::fromLatin1(QTx::toBase64(bytes).constData()));
}

void HistoryManager::insert(const Bookmark &bookmark)
{
    // The identity is made in the caller's bookmark first, so that it and the entry share it.
    const QUuid id = bookmark.uuid();
    bookmarks.insert(id, bookmark);
}

Bookmark *HistoryManager::entryFor(const Bookmark &bookmark)
{
    if (!bookmark.hasUuid())
        return nullptr;
    auto found = bookmarks.find(bookmark.uuid());
    return found == bookmarks.end() ? nullptr : &found.value();
}

const Bookmark *HistoryManager::entryFor(const Bookmark &bookmark) const
{
    return const_cast<HistoryManager *>(this)->entryFor(bookmark);
}

void HistoryManager::addBookmark(const Bookmark &bookmark)
{
    // The caller's bookmark gets its identity also while the store ignores the visit.
    bookmark.uuid();
    if (!enabled)
        return;
    if (!containsUrl(bookmark))
        insert(bookmark);
    const QDateTime now = visitTime();
    for (Bookmark &visited : bookmarks)
        if (visited.url() == bookmark.url()) {
            visited.setVisitCount(visited.visitCount() + 1);
            visited.setLastVisited(now);
            if (bookmark.line() >= 0)
                visited.setLine(bookmark.line());
            if (!bookmark.title().isEmpty())
                visited.setTitle(bookmark.title());
            visited.setRating(bookmark.rating());
        }
    emit changed();
}

Bookmark HistoryManager::storeBookmark(const Bookmark &bookmark)
{
    if (!enabled)
        return bookmark;
    replaceBookmark(bookmark);
    return bookmark;
}

void HistoryManager::replaceBookmark(const Bookmark &bookmark)
{
    insert(bookmark);
    emit changed();
}

void HistoryManager::addFavorite(const QString &title, const QString &url, const QString &category, int rating,
                                 bool pinned, const QString &packages)
{
    Bookmark favorite(url, -1, -1, title, 0, 0, 0, QString(), 0);
    for (const Bookmark &entry : qAsConst(bookmarks))
        if (entry.url() == url && entry.title() == title)
            favorite.setUuid(entry.uuid());
    addBookmark(favorite);
    setCategory(favorite, category);
    setRating(favorite, rating);
    setPinned(favorite, pinned);
    setPackages(favorite, packages);
}

void HistoryManager::touch(const Bookmark &bookmark)
{
    if (!enabled)
        return;
    const QDateTime now = visitTime();
    for (Bookmark &entry : bookmarks)
        if (entry.url() == bookmark.url())
            entry.setLastVisited(now);
    emit changed();
}

void HistoryManager::setLastClosed(const Bookmark &bookmark)
{
    for (Bookmark &entry : bookmarks)
        if (entry.url() == bookmark.url()) {
            entry.setLastClosed(currentTime());
            emit changed();
            return;
        }
}

void HistoryManager::clear()
{
    bookmarks.clear();
    emit changed();
}

void HistoryManager::removeBookmark(const Bookmark &bookmark)
{
    if (!entryFor(bookmark))
        return;
    bookmarks.remove(bookmark.uuid());
    emit changed();
}

void HistoryManager::removeUrl(const QString &url)
{
    for (auto it = bookmarks.begin(); it != bookmarks.end(); ++it)
        if (it->url() == url) {
            bookmarks.erase(it);
            emit changed();
            return;
        }
}

void HistoryManager::removePackage(const QString &name)
{
    const int before = bookmarks.size();
    for (auto it = bookmarks.begin(); it != bookmarks.end();)
        it = it->packages().split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(name) ? bookmarks.erase(it) : it + 1;
    if (bookmarks.size() != before)
        emit changed();
}

void HistoryManager::removeFrom(const Bookmark &bookmark)
{
    if (bookmark.url().isEmpty())
        return;
    const int before = bookmarks.size();
    for (auto it = bookmarks.begin(); it != bookmarks.end();)
        it = it->sequence() >= bookmark.sequence() ? bookmarks.erase(it) : it + 1;
    if (bookmarks.size() != before)
        emit changed();
}

QString HistoryManager::settingsKey() const
{
    return settingClass ? settingClass->name() : QString();
}

void HistoryManager::replaceLocations(const QList<Bookmark> &replacements)
{
    for (Bookmark bookmark : replacements) {
        for (auto it = bookmarks.begin(); it != bookmarks.end();)
            it = it->url() == bookmark.url() && it->title() == bookmark.title() ? bookmarks.erase(it) : it + 1;
        bookmark.setUuid(QUuid::createUuid());
        bookmarks.insert(bookmark.uuid(), bookmark);
    }
    emit changed();
}

template <typename Value>
void HistoryManager::setField(const Bookmark &bookmark, Value Bookmark::*field, const Value &value)
{
    Bookmark *entry = enabled ? entryFor(bookmark) : nullptr;
    if (!entry || (*entry).*field == value)
        return;
    (*entry).*field = value;
    emit changed();
}

void HistoryManager::setRating(const Bookmark &bookmark, int rating)
{
    setField(bookmark, &Bookmark::ratingValue, rating);
}

void HistoryManager::setPinned(const Bookmark &bookmark, bool pinned)
{
    setField(bookmark, &Bookmark::pinned, pinned);
}

void HistoryManager::setCategory(const Bookmark &bookmark, const QString &category)
{
    setField(bookmark, &Bookmark::categoryText, category);
}

void HistoryManager::setPackages(const Bookmark &bookmark, const QString &packages)
{
    setField(bookmark, &Bookmark::packagesText, packages);
}

void HistoryManager::setTags(const Bookmark &bookmark, const QStringList &tags)
{
    setField(bookmark, &Bookmark::tagList, tags);
}

void HistoryManager::setFill(const Bookmark &bookmark, int fill)
{
    setField(bookmark, &Bookmark::fillStyle, fill);
}

void HistoryManager::setVisitCount(const Bookmark &bookmark, int visitCount)
{
    setField(bookmark, &Bookmark::visits, visitCount);
}

void HistoryManager::setContent(const Bookmark &bookmark, const QString &content, const QString &contentType)
{
    Bookmark *entry = enabled ? entryFor(bookmark) : nullptr;
    if (!entry || (entry->content() == content && entry->contentType() == contentType))
        return;
    entry->setContent(content);
    entry->setContentType(contentType);
    emit changed();
}

bool HistoryManager::isPinned(const Bookmark &bookmark) const
{
    const Bookmark *entry = entryFor(bookmark);
    return entry && entry->pinned;
}

bool HistoryManager::contains(const Bookmark &bookmark) const
{
    return entryFor(bookmark);
}

bool HistoryManager::containsUrl(const Bookmark &bookmark) const
{
    return std::any_of(bookmarks.cbegin(), bookmarks.cend(),
                       [&](const Bookmark &entry) { return entry.url() == bookmark.url(); });
}

bool HistoryManager::containsLink(const Bookmark &bookmark) const
{
    return std::any_of(bookmarks.cbegin(), bookmarks.cend(), [&](const Bookmark &entry) {
        return entry.url() == bookmark.url() && entry.title() == bookmark.title();
    });
}

int HistoryManager::maxSequence() const
{
    int greatest = -1;
    for (const Bookmark &entry : bookmarks)
        greatest = std::max(greatest, entry.sequence());
    return greatest;
}

QList<Bookmark> HistoryManager::selectBookmarks(const BookmarkFilter &filter, int maximum) const
{
    QList<Bookmark> selection = bookmarks.values();
    if (filter.first() == 0 && filter.second() == 0)
        return selection;
    setBookmarkSortFilter(filter);
    std::stable_sort(selection.begin(), selection.end(), bookmarkSortLess);
    setBookmarkSortFilter(BookmarkFilter());
    return selection.mid(0, std::max(maximum, 0));
}

QList<Bookmark> HistoryManager::bookmarksSortedBy(int column, int maximum) const
{
    return selectBookmarks(BookmarkFilter(column, 0, 0), maximum);
}

void HistoryManager::saveAll()
{
    for (HistoryManager *store : qAsConst(liveStores()))
        store->save();
}
