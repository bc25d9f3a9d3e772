#pragma once
// A store of places the user went or kept (recent files and projects, the browser history, the
// favourites, tasks, news, the documents of installed packages, the waypoint trail), kept in one
// hidden environment setting under its key when it has one.
#include <project/diagnostics/Bookmark.h>
#include <project/diagnostics/BookmarkFilter.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QUuid>

#include <memory>

class EnvironmentPropertyValue;
class PropertyClass;

class HistoryManager : public QObject
{
    Q_OBJECT

public:
    // With an empty key the store lives only in memory. The mode decides which stored entries
    // loading keeps: 0 one per URL, 1 one per URL and title.
    HistoryManager(const QString &settingsKey, int mode, QObject *parent = nullptr);
    ~HistoryManager() override;

    // Writes the entries into the store's setting; nothing for a store without a key.
    void save();
    // Every live store saves, in the order the stores were made; the main window calls it when it
    // saves its settings.
    static void saveAll();
    // The time against which visits are stamped and stored entries age; tests fix it.
    using Clock = QDateTime (*)();
    static void setClock(Clock clock);

    // The entries in store order, which follows their identities and means nothing to the user.
    QList<Bookmark> entries() const { return bookmarks.values(); }
    int mode() const { return loadMode; }
    int count() const { return bookmarks.size(); }
    // The key of the setting the store persists in; empty for a store that is not kept.
    QString settingsKey() const;
    bool isEmpty() const { return bookmarks.isEmpty(); }

    // Records a visit: adds the place when no entry has its URL, then gives every entry with that
    // URL one more visit, the visit time, and the line, title and rating of the bookmark.
    void addBookmark(const Bookmark &bookmark);
    // Stores a copy under the bookmark's identity (made when it has none), replacing that entry;
    // the stored copy, or the bookmark as given while the store is disabled.
    Bookmark storeBookmark(const Bookmark &bookmark);
    // The same, also while the store is disabled.
    void replaceBookmark(const Bookmark &bookmark);
    // A visit to the link with that URL and title, which then takes the category, rating, pin and packages.
    void addFavorite(const QString &title, const QString &url, const QString &category, int rating, bool pinned,
                     const QString &packages);
    // A new visit time for every entry with the bookmark's URL; nothing while disabled.
    void touch(const Bookmark &bookmark);
    // The first entry with the bookmark's URL was closed now; nothing when there is none.
    void setLastClosed(const Bookmark &bookmark);

    void removeBookmark(const Bookmark &bookmark);
    // The first entry, in store order, with the URL; others with it stay.
    void removeUrl(const QString &url);
    // Every entry whose ";"-separated packages hold the name exactly.
    void removePackage(const QString &name);
    // The bookmark and every entry made after it; nothing for a bookmark without a URL.
    void removeFrom(const Bookmark &bookmark);
    // Each bookmark, under a new identity, in place of every entry with its URL and title; one
    // `changed()` in all, also for none. It records while the store is disabled too.
    void replaceLocations(const QList<Bookmark> &replacements);

    // Each changes the stored entry, not the bookmark given, and only while enabled, for a held
    // entry and a value that differs.
    void setRating(const Bookmark &bookmark, int rating);
    void setPinned(const Bookmark &bookmark, bool pinned);
    void setCategory(const Bookmark &bookmark, const QString &category);
    void setPackages(const Bookmark &bookmark, const QString &packages);
    void setTags(const Bookmark &bookmark, const QStringList &tags);
    void setFill(const Bookmark &bookmark, int fill);
    void setVisitCount(const Bookmark &bookmark, int visitCount);
    void setContent(const Bookmark &bookmark, const QString &content, const QString &contentType);

    // While the store is disabled, visits, stores and field changes are ignored.
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }

    // Entries are found by the bookmark's identity; a bookmark never stored finds none.
    bool isPinned(const Bookmark &bookmark) const;
    bool contains(const Bookmark &bookmark) const;
    bool containsUrl(const Bookmark &bookmark) const;
    bool containsLink(const Bookmark &bookmark) const;
    // The greatest sequence number of the entries; -1 when empty.
    int maxSequence() const;
    // Copies of the entries, sorted by the filter and cut to the maximum when its first or second
    // key is set, else every entry in store order.
    QList<Bookmark> selectBookmarks(const BookmarkFilter &filter, int maximum) const;
    QList<Bookmark> bookmarksSortedBy(int column, int maximum) const;

signals:
    void changed();

public slots:
    void clear();

private:
    void load();
    void loadStream(const QByteArray &bytes);
    void loadJson(const QString &text);
    void keepLoaded(const Bookmark &bookmark, QSet<QPair<QString, QString>> &seen);
    void insert(const Bookmark &bookmark);
    Bookmark *entryFor(const Bookmark &bookmark);
    const Bookmark *entryFor(const Bookmark &bookmark) const;
    template <typename Value> void setField(const Bookmark &bookmark, Value Bookmark::*field, const Value &value);

    QMap<QUuid, Bookmark> bookmarks;
    std::unique_ptr<PropertyClass> settingClass;
    std::unique_ptr<EnvironmentPropertyValue> setting;
    bool enabled = true;
    int loadMode;
};

// Whether a history or waypoint recorder takes new entries; the windows switch it off around
// the moves that are no new visits.
inline void setRecordingEnabled(HistoryManager *recorder, bool on)
{
    recorder->setEnabled(on);
}
