#pragma once
// A located message: the file, line and column a diagnostic, find hit or result points at, with
// its kind and texts. The build log's rows and the editors' marks are made of these.
#include <QDateTime>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>

class QPixmap;

class Bookmark
{
public:
    // The empty bookmark: no file, no texts, kind 0.
    Bookmark();
    // A source location; the title falls back to the file's name when it is empty.
    Bookmark(const QString &file, int line, int column, const QString &title, int kind,
             const QString &channel = QString());

    bool isNull() const { return file.isEmpty(); }
    // The address the bookmark leads to: a URL or a file path.
    QString url() const { return file; }
    // The icon at a size kind (0 small, 1 medium, 2 large), from the cache when it holds that kind,
    // else from the source, whose answer is cached; null when neither has one.
    QPixmap icon(int sizeKind, const std::function<QPixmap(const Bookmark &, int)> &source = {}) const;
    void setIcon(const QPixmap &pixmap, int sizeKind);
    const QString &title() const { return titleText; }
    void setTitle(const QString &text) { titleText = text; }

    QString file;
    int line = -1;
    int column = -1;
    // Characters from the start column to the end column.
    int spanLength = 0;
    // 0 none, 1 find, 2 note, 3 warning, 4 error, 5 fatal.
    int kind = 0;
    QString category;
    // The whole line the bookmark was read from.
    QString channel;
    QDateTime published;
    // For a project-history entry: when the solution was last closed, and the solution's target
    // number, so that only a window of that target reopens it.
    QDateTime lastClosed;
    int importance = 0;
    // Kept on top of its list (news feeds are read only from pinned favourites); for a waypoint, a
    // snap point the user dropped.
    bool pinned = false;
    bool isPinned() const { return pinned; }
    // ";"-separated owners of the entry, such as the package that installed the document.
    QString tags;
    // The place in the process-wide order of making: every bookmark made takes the next number,
    // and copies keep it; the waypoint trail is ordered by it.
    int sequence = nextSequence();
    // The identity under which a history keeps the bookmark; null until stored.
    QUuid uuid;

private:
    static int nextSequence();

    QString titleText;
    // Shared and created only when set: a QPixmap may not exist outside a GUI program.
    mutable std::shared_ptr<const QPixmap> iconCache;
    mutable int iconKind = -1;
};

// The display name of a bookmark kind: "(None)", "Find", "Note", "Warning", "Error", "Fatal".
QString bookmarkKindName(int kind);
