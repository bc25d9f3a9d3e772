#pragma once
// The history lists that scripts and pages read: a store's newest entries as maps with the keys
// "url", "title", "date" and "coarse_date".
#include <QVariantList>

class HistoryManager;

// Newest first, by publication or by last visit; the title is the file name of the URL when asked
// for; a count of 0 or below gives every entry.
QVariantList historyVariantList(const HistoryManager *store, int count, bool titleFromFileName, bool byPublication);
