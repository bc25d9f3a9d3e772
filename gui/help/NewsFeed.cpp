#include "NewsFeed.h"

#include "HistoryManager.h"

#include <base/core/TextTransforms.h>

#include <QDomDocument>
#include <QRegularExpression>

namespace {

const QLatin1String emptyParagraph("<p>&nbsp;</p>");

QDomElement firstElement(const QDomNode &node, const QString &name)
{
    const QDomNodeList found = node.isDocument() ? node.toDocument().elementsByTagName(name)
                                                 : node.toElement().elementsByTagName(name);
    return found.isEmpty() ? QDomElement() : found.item(0).toElement();
}

QString firstText(const QDomNode &node, const char *name)
{
    return firstElement(node, QLatin1String(name)).text();
}

Bookmark rssItem(const QDomElement &item, const QString &channel)
{
    Bookmark news;
    news.setTitle(firstText(item, "title").simplified());
    if (news.title().isEmpty())
        return news;
    news.setUrl(firstText(item, "link"));
    news.setChannel(channel);
    const QString category = firstText(item, "category");
    news.setCategory(category.isEmpty() ? channel : category);
    news.setContent(QString(QStringLiteral("<p>") + firstText(item, "description") + QStringLiteral("</p>"))
                        .remove(emptyParagraph));
    news.setPublished(newsPublishedDate(firstText(item, "pubDate")));
    return news;
}

Bookmark atomEntry(const QDomElement &entry, const QString &channel)
{
    Bookmark news;
    // Feeds that escape their ampersands twice still read as plain text.
    news.setTitle(QTx::decodeXMLEntities(firstText(entry, "title").simplified()).simplified());
    if (news.title().isEmpty())
        return news;
    news.setUrl(firstElement(entry, QStringLiteral("link")).attribute(QStringLiteral("href")));
    news.setChannel(channel);
    news.setCategory(channel);
    const QDomElement content = firstElement(entry, QStringLiteral("content"));
    const QString contentType = content.attribute(QStringLiteral("type"));
    news.setContentType(contentType);
    const QDomNode body = content.firstChild();
    if (body.isText() || body.isCDATASection())
        news.setContent(body.nodeValue());
    if (contentType == QLatin1String("html"))
        news.setContent(QString(news.content()).remove(emptyParagraph));
    news.setPublished(QDateTime::fromString(firstText(entry, "published"), Qt::ISODate));
    return news;
}

} // namespace

QDateTime newsPublishedDate(const QString &pubDate)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]"));
    const QStringList p = pubDate.split(separators, Qt::SkipEmptyParts);
    if (p.size() < 5)
        return QDateTime();
    QDateTime date = QDateTime::fromString(p[0] + ' ' + p[2] + ' ' + p[1] + ' ' + p[4] + ' ' + p[3], Qt::TextDate);
    if (date.isValid())
        date.setTimeSpec(Qt::LocalTime);
    return date;
}

void parseNewsFeed(HistoryManager *store, const QDomDocument &document)
{
    const bool atom = !document.elementsByTagName(QStringLiteral("feed")).isEmpty();
    const QDomElement channelElement = firstElement(document, atom ? QStringLiteral("feed") : QStringLiteral("channel"));
    // The channel's own title: a channel without one does not take its first item's.
    QString channel = channelElement.firstChildElement(QStringLiteral("title")).text();
    if (channel.isEmpty())
        channel = QStringLiteral("(No channel)");

    QList<Bookmark> items;
    const QDomNodeList elements = document.elementsByTagName(atom ? QStringLiteral("entry") : QStringLiteral("item"));
    for (int i = 0; i < elements.size(); ++i) {
        const QDomElement element = elements.item(i).toElement();
        const Bookmark news = atom ? atomEntry(element, channel) : rssItem(element, channel);
        if (!news.title().isEmpty())
            items.append(news);
    }
    store->replaceLocations(items);
}
