/*
 * Keeps a list of texts and the index of the current one in step. Adding, removing and clearing
 * write the whole list to the setting before changed() is emitted, while previous() moves only the
 * index and so stores nothing. restore() rebuilds the ring through clear() and addClipboardItem(),
 * so saved texts pass the same checks as new ones.
 */
#include "ClipboardRing.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

namespace {
const QString contentsKey = QStringLiteral("Environment/Clipboard Ring/Contents");
} // namespace

ClipboardRing *ClipboardRing::instance()
{
    static ClipboardRing ring;
    return &ring;
}

void ClipboardRing::addClipboardItem(const QString &text)
{
    if (text.isEmpty() || text == currentText() || text == QLatin1String("\n") || text == QLatin1String("\r"))
        return;
    const EnvironmentPropertyValue *limit = environmentSetting(QStringLiteral("Environment/Clipboard Ring/Max Entries"));
    // Twelve unless the setting gives a size of its own.
    const int most = limit && limit->intValue() > 0 ? limit->intValue() : 12;
    // Trimmed before the text goes in, so a full ring holds one more than the limit.
    while (texts.size() > most)
        texts.removeFirst();
    texts.append(text);
    // Trimming shifts the indexes, but current needs no adjusting there because it is set afresh
    // here.
    current = texts.size() - 1;
    store();
    emit changed();
}

void ClipboardRing::previous()
{
    if (texts.isEmpty())
        return;
    // With three entries the index runs 2, 1, 0, 2; -1, no current entry, also leads to the
    // newest.
    current = current <= 0 ? texts.size() - 1 : current - 1;
    emit changed();
}

void ClipboardRing::clear()
{
    texts.clear();
    current = -1;
    store();
    emit changed();
}

void ClipboardRing::removeEntry(int index)
{
    if (index < 0 || index >= texts.size())
        return;
    texts.removeAt(index);
    // Removing entry 1 while 2 is current makes current 1, which is still the same text.
    if (current == index)
        current = -1;
    else if (current > index)
        --current;
    store();
    emit changed();
}

void ClipboardRing::restore()
{
    EnvironmentPropertyValue *contents = environmentSetting(contentsKey);
    const EnvironmentPropertyValue *save = environmentSetting(QStringLiteral("Environment/Clipboard Ring/Save"));
    // Read before clear(), which stores an empty list over the saved one.
    const QStringList saved = contents && save && save->boolValue() ? contents->stringListValue(true) : QStringList();
    clear();
    for (const QString &text : saved)
        addClipboardItem(text);
}

void ClipboardRing::store() const
{
    if (EnvironmentPropertyValue *contents = environmentSetting(contentsKey))
        contents->setValue(texts);
}
