#pragma once
// The news of the subscribed feeds: the items of an Atom or RSS document kept as news entries,
// one per link, the newest first.
#include <project/diagnostics/Bookmark.h>

#include <QList>
#include <QObject>

class QDomDocument;

class NewsFeedReader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Atom ("feed", "entry", "title", "link", "published", "content") or RSS ("channel", "item",
    // "title", "link", "description", "pubDate", "category"); a document of neither adds nothing.
    void parse(QDomDocument &document);
    const QList<Bookmark> &entries() const { return news; }

signals:
    void changed();

private:
    void add(const Bookmark &entry);

    QList<Bookmark> news;
};
