#pragma once
// The word index of the compiled help contents: for each word in lower case, the pages that hold it
// by topic number with the number of times it occurs there.
#include <gui/shell/SpotlightInterface.h>

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class ContentsListView;
class ContentsListViewItem;
class QDataStream;

struct HelpIndexPages;

// One page of a word: the page's number in the index cache, its contents entry once looked up,
// and how often the word occurs there.
struct HelpIndexPage {
    HelpIndexPage() = default;
    // A page of a contents entry, holding the word once.
    explicit HelpIndexPage(ContentsListViewItem *entry) : item(entry), count(1) {}

    qint32 page = 0;
    // A miss is looked up again next time.
    ContentsListViewItem *item = nullptr;
    qint32 count = 0;

    // The page's number, then the count.
    void read(QDataStream &stream);
    // One word's page list: the word, the number of pages (none follow for 0 or less), the pages.
    static void readList(HelpIndexPages &list, QDataStream &stream);
    ContentsListViewItem *contentsItem(const ContentsListView &contents);
};

struct HelpIndexPages {
    QString word; // as the file stored it
    std::vector<std::unique_ptr<HelpIndexPage>> pages;
};

class HelpIndexList : public SpotlightInterface
{
public:
    // The index answers no IDE-wide search of its own; the contents window does.
    void search(const QString &, HistoryManager *) override {}

    // One word-index section, its topic numbers moved by the offset; a word read before gets the
    // new page list.
    void read(QDataStream &stream, int offset = 0);
    // The pages of the word in any case; null when the index lacks it.
    const HelpIndexPages *find(const QString &word) const;
    void clear() { words.clear(); }
    // Drops every page's entry, for a contents tree that deleted entries.
    void forgetItems();
    int wordCount() const { return words.size(); }

private:
    QMap<QString, std::shared_ptr<HelpIndexPages>> words;
};
