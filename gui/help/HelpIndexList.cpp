#include "HelpIndexList.h"
#include "ContentsListView.h"

#include <QDataStream>

ContentsListViewItem *HelpIndexPage::contentsItem(const ContentsListView &contents)
{
    if (!item)
        item = contents.findItemByNumber(page);
    return item;
}

void HelpIndexPage::read(QDataStream &stream)
{
    stream >> page >> count;
}

void HelpIndexPage::readList(HelpIndexPages &list, QDataStream &stream)
{
    qint32 pages = 0;
    stream >> list.word >> pages;
    // Counts past the end of a damaged file stop at the end rather than making empty entries.
    for (qint32 p = 0; p < pages && !stream.atEnd() && stream.status() == QDataStream::Ok; ++p) {
        auto entry = std::make_unique<HelpIndexPage>();
        entry->read(stream);
        list.pages.push_back(std::move(entry));
    }
}

void HelpIndexList::read(QDataStream &stream, int offset)
{
    qint32 count = 0;
    stream >> count;
    // Counts past the end of a damaged file stop at the end rather than making empty entries.
    for (qint32 i = 0; i < count && !stream.atEnd() && stream.status() == QDataStream::Ok; ++i) {
        auto entry = std::make_shared<HelpIndexPages>();
        HelpIndexPage::readList(*entry, stream);
        for (const auto &page : entry->pages)
            page->page += offset;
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
            page->item = nullptr;
}
