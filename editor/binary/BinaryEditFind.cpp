// Finding an address or a value, going to a line, and bookmarks.
#include "BinaryEdit.h"

#include <QInputDialog>

#include <algorithm>

// Find and go to.

void BinaryEdit::findAddress(uint address)
{
    // Going somewhere never grows the data.
    const bool fixed = bytes->isFixedSize();
    bytes->setFixedSize(true);
    setCaret(address);
    bytes->setFixedSize(fixed);
}

void BinaryEdit::findNextValue(uint value)
{
    const bool fixed = bytes->isFixedSize();
    bytes->setFixedSize(true);
    setCaret(caretAddress);
    const uint32_t size = bytes->size();
    if (value <= 255 && size > 1) {
        for (uint32_t step = 1; step < size; ++step) {
            const uint32_t candidate = uint32_t((uint64_t(caretAddress) + step) % size);
            if (bytes->byteValue(candidate) == value) {
                setCaret(candidate);
                break;
            }
        }
    }
    bytes->setFixedSize(fixed);
    const uchar low = uchar(value & 0xff);
    lastSearch = low ? QString(QChar(low)) : QString(QLatin1String(""));
}

void BinaryEdit::findNextValue(const QString &text)
{
    if (!text.isNull())
        lastSearch = text;
    setCaret(caretAddress);
    if (lastSearch.isEmpty())
        return;
    const ushort first16 = lastSearch.at(0).unicode();
    if (first16 > 255)
        return;
    const uchar first = uchar(first16);
    const uint32_t n = bytes->count(first);
    int64_t position = int64_t(caretAddress) + 1;
    for (uint32_t tried = 0; tried < n; ++tried) {
        int64_t candidate = position < int64_t(bytes->size()) ? bytes->indexOf(first, uint32_t(position)) : -1;
        if (candidate < 0)
            candidate = bytes->indexOf(first, 0);
        if (candidate < 0)
            return;
        bool match = true;
        for (int i = 1; i < lastSearch.size() && match; ++i)
            match = lastSearch.at(i).unicode() == bytes->byteValue(uint32_t(candidate + i));
        if (match) {
            setCaret(uint32_t(candidate));
            return;
        }
        position = candidate + 1;
    }
}

void BinaryEdit::findNext()
{
    findNextValue(QString());
}

bool BinaryEdit::parseAddress(const QString &text, uint32_t &address)
{
    bool ok = false;
    address = text.trimmed().toUInt(&ok, 0);
    return ok;
}

void BinaryEdit::gotoLine()
{
    bool accepted = false;
    const QString text = QInputDialog::getText(
        this, QStringLiteral("Go To Address"), QStringLiteral("Enter address"), QLineEdit::Normal,
        QStringLiteral("0x") + QStringLiteral("%1").arg(caretAddress, 8, 16, QLatin1Char('0')).toUpper(),
        &accepted, Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    uint32_t address = 0;
    if (accepted && parseAddress(text, address) && bytes->size() > 0)
        findAddress(std::min(address, bytes->size() - 1));
}

// Bookmarks.

void BinaryEdit::bookmarkToggle()
{
    const auto it = std::find(bookmarkList.begin(), bookmarkList.end(), caretAddress);
    if (it != bookmarkList.end())
        bookmarkList.erase(it);
    else
        bookmarkList.push_back(caretAddress);
    update();
}

void BinaryEdit::moveToBookmark(bool next)
{
    bool found = false;
    uint32_t best = 0;
    for (uint32_t mark : bookmarkList)
        if ((next ? mark > caretAddress : mark < caretAddress) &&
            (!found || (next ? mark < best : mark > best))) {
            best = mark;
            found = true;
        }
    if (found)
        findAddress(best);
    else if (next)
        bookmarkFirst();
    else
        bookmarkLast();
}

void BinaryEdit::bookmarkNext()
{
    moveToBookmark(true);
}

void BinaryEdit::bookmarkPrev()
{
    moveToBookmark(false);
}

void BinaryEdit::bookmarkFirst()
{
    if (!bookmarkList.empty())
        findAddress(*std::min_element(bookmarkList.begin(), bookmarkList.end()));
}

void BinaryEdit::bookmarkLast()
{
    if (!bookmarkList.empty())
        findAddress(*std::max_element(bookmarkList.begin(), bookmarkList.end()));
}

void BinaryEdit::bookmarkClearAll()
{
    bookmarkList.clear();
    update();
}
