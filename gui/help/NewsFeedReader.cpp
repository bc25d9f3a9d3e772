#include "NewsFeedReader.h"

#include <QDomDocument>

namespace {
QString childText(const QDomElement &element, const char *name)
{
    return element.firstChildElement(QLatin1String(name)).text().trimmed();
}
} // namespace

void NewsFeedReader::parse(QDomDocument &document)
{
    const QDomElement root = document.documentElement();
    const int before = news.size();
    if (root.tagName() == QLatin1String("feed")) {
        for (QDomElement entry = root.firstChildElement(QStringLiteral("entry")); !entry.isNull();
             entry = entry.nextSiblingElement(QStringLiteral("entry"))) {
            const QDomElement link = entry.firstChildElement(QStringLiteral("link"));
            Bookmark item(link.hasAttribute(QStringLiteral("href")) ? link.attribute(QStringLiteral("href")) : link.text(),
                          -1, -1, childText(entry, "title"), 0, childText(entry, "content"));
            item.published = QDateTime::fromString(childText(entry, "published"), Qt::ISODate);
            add(item);
        }
    } else {
        const QDomElement channel = root.tagName() == QLatin1String("channel") ? root
                                                                              : root.firstChildElement(QStringLiteral("channel"));
        for (QDomElement entry = channel.firstChildElement(QStringLiteral("item")); !entry.isNull();
             entry = entry.nextSiblingElement(QStringLiteral("item"))) {
            Bookmark item(childText(entry, "link"), -1, -1, childText(entry, "title"), 0, childText(entry, "description"));
            item.published = QDateTime::fromString(childText(entry, "pubDate"), Qt::RFC2822Date);
            item.category = childText(entry, "category");
            add(item);
        }
    }
    if (news.size() != before) {
        std::stable_sort(news.begin(), news.end(),
                         [](const Bookmark &a, const Bookmark &b) { return a.published > b.published; });
        emit changed();
    }
}

void NewsFeedReader::add(const Bookmark &entry)
{
    if (entry.url().isEmpty())
        return;
    for (Bookmark &known : news)
        if (known.url() == entry.url()) {
            known = entry;
            return;
        }
    news.append(entry);
}
