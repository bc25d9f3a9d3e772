/*
 * Converts between ";"-separated texts and string lists, turns "name=value" entries into a macro
 * map and answers the date and time macros from the clock. Reading the clock also calls
 * FileObservations::spoil, while an unknown name leaves both that and `value` untouched.
 */
#include "MacroMaps.h"
#include "FileObservations.h"
#include "ListTexts.h"

#include <QDateTime>

QStringList splitStringList(const QString &text, bool keepEmpty)
{
    QStringList items;
    QString item;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        // Tested before the separator, or an escaped ";" would split the item: "a\;b;c" gives
        // "a;b" and "c".
        if (c == '\\' && i + 1 < text.size()) {
            item += text[++i];
        } else if (c == ';') {
            if (keepEmpty || !item.isEmpty())
                items << item;
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no ";" after it. With keepEmpty, "a;" therefore gives two items and an
    // empty text gives one.
    if (keepEmpty || !item.isEmpty())
        items << item;
    return items;
}

QString joinStringList(const QStringList &items)
{
    QString text;
    for (int i = 0; i < items.size(); ++i) {
        if (i)
            text += ';';
        text += escapeListItem(items[i]);
    }
    return text;
}

MacroMap makeMacroMap(const QStringList &entries)
{
    MacroMap map;
    for (const QString &entry : entries) {
        // Only the first "=" divides, so "A=b=c" maps "A" to "b=c".
        int equals = entry.indexOf('=');
        if (equals < 0)
            map.insert(entry, QString(""));
        else
            map.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return map;
}

bool builtinMacroValue(const QString &name, QString &value)
{
    // `date` selects the half of the current moment to format, since QTime has no day patterns and
    // QDate no hour patterns.
    static const struct {
        const char *name;
        const char *format;
        bool date;
    } formats[] = {
        {"Date", "d MMMM yyyy", true}, {"DateYear", "yyyy", true}, {"DateMonth", "MM", true},
        {"DateDay", "dd", true},       {"Time", "hh:mm:ss", false}, {"TimeHour", "hh", false},
        {"TimeMinute", "mm", false},   {"TimeSecond", "ss", false},
    };
    // What uses the clock can decide otherwise on the next run with every file unchanged.
    if (name == QLatin1String("UnixTime")) {
        FileObservations::spoil();
        value = QString::number(QDateTime::currentSecsSinceEpoch());
        return true;
    }
    for (const auto &entry : formats) {
        if (name == QLatin1String(entry.name)) {
            FileObservations::spoil();
            QDateTime now = QDateTime::currentDateTime();
            value = entry.date ? now.date().toString(entry.format) : now.time().toString(entry.format);
            return true;
        }
    }
    return false;
}
