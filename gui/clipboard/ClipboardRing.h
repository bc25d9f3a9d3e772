#pragma once
// The clipboard ring: the texts cut and copied lately, oldest first, with one current entry; kept
// in "Environment/Clipboard Ring/Contents" and at most "Max Entries" + 1 long.
#include <QObject>
#include <QStringList>

class ClipboardRing : public QObject
{
    Q_OBJECT

public:
    // The ring that every editor of the process shares.
    static ClipboardRing *instance();

    // An empty text, the current one, "\n" and "\r" are not added; the oldest go when it is full.
    void addClipboardItem(const QString &text);
    QString currentText() const { return current < 0 ? QString() : texts.value(current); }
    // The next older entry becomes current; from the oldest the newest.
    void previous();
    // All entries, oldest first, joined without separator.
    QString allText() const { return texts.join(QString()); }
    const QStringList &entries() const { return texts; }
    int currentIndex() const { return current; }
    void clear();
    // The entry goes; the current one stays current, or none is when it was the one removed.
    void removeEntry(int index);
    // Takes the saved entries back when "Environment/Clipboard Ring/Save" is on, else forgets them.
    void restore();

signals:
    // The entries or the current one changed, whoever changed them (an editor's command, a window).
    void changed();

private:
    void store() const;

    QStringList texts;
    int current = -1;
};
