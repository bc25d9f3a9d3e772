#pragma once
// Reading a news feed (RSS 2.0 or Atom) into the news store: each item becomes a news bookmark
// that replaces the earlier copies of the same item (equal URL and title).
class HistoryManager;
class QDomDocument;
class QString;
class QDateTime;

// Merges the document's items into the store; the store says `changed()` once, items or not.
void parseNewsFeed(HistoryManager *store, const QDomDocument &document);
// An RSS "pubDate" ("Sat, 07 Sep 2002 00:00:01 GMT") as local time; null when it does not read.
QDateTime newsPublishedDate(const QString &pubDate);
