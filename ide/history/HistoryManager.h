#pragma once
// A store of bookmarks with change notification: the waypoint trail and the lists that searches
// collect their hits in. Entries are kept under their identities; while the store is disabled,
// nothing is added or stored.
#include <project/diagnostics/Bookmark.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QUuid>

class HistoryManager : public QObject
{
    Q_OBJECT

public:
    // The key names the setting a kept store lives in; this store keeps nothing, whatever the key.
    HistoryManager(const QString &settingsKey, int mode, QObject *parent = nullptr);

    int mode() const { return storeMode; }
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }

    // Adds the bookmark, or counts another visit of the entry with its URL.
    void addBookmark(const Bookmark &bookmark);
    // Stores the bookmark under its identity (made when it has none), replacing that entry; the
    // stored copy, or the bookmark as given while the store is disabled.
    Bookmark storeBookmark(const Bookmark &bookmark);
    // Removes the bookmark and every entry made after it; nothing for a bookmark without a URL.
    void removeFrom(const Bookmark &bookmark);
    // The entries in the order they were made, at most `limit` of them.
    QList<Bookmark> bookmarksBySequence(int limit = 9999) const;
    // The greatest sequence number of the entries; 0 when empty.
    int maxSequence() const;
    int count() const { return entries.size(); }

signals:
    void changed();

public slots:
    void clear();

private:
    QMap<QUuid, Bookmark> entries;
    int storeMode;
    bool enabled = true;
};
