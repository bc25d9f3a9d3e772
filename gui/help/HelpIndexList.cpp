#include "HelpIndexList.h"
#include "ContentsListView.h"

#include <QDataStream>

ContentsListViewItem *HelpIndexPage::item(const ContentsListView &contents)
{
    if (!contentsItem)
        contentsItem = contents.findItemByNumber(number);
    return contentsItem;
}

void HelpIndexList::read(QDataStream &stream, int offset)
{
    qint32 count = 0;
    stream >> count;
    // Counts past the end of a damaged file stop at the end rather than making empty entries.
    for (qint32 i = 0; i < count && !stream.atEnd() && stream.status() == QDataStream::Ok; ++i) {
        auto entry = std::make_shared<HelpIndexPages>();
        qint32 pages = 0;
        stream >> entry->word >> pages;
        for (qint32 p = 0; p < pages && !stream.atEnd(); ++p) {
            auto page = std::make_unique<HelpIndexPage>();
            qint32 number = 0, occurrences = 0;
            stream >> number >> occurrences;
            page->number = number + offset;
            page->occurrences = occurrences;
            entry->pages.push_back(std::move(page));
        }
        words.insert(entry->word.toLower(), entry);
    }
}

const HelpIndexPages *HelpIndexList::find(const QString &word) const
{
    auto at = words.constFind(word.toLower());
    return at == words.constEnd() ? nullptr : at->get();
}

void HelpIndexList::forgetItems()
{
    for (const auto &entry : words)
        for (const auto &page : entry->pages)
            page->contentsItem = nullptr;
}
