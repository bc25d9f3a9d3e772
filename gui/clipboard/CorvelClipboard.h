#pragma once
// The one way the editors, logs and lists put text on the system clipboard; it remembers what kind
// of copy this program made last (whole lines or ordinary text) until another program copies.
#include <QClipboard>
#include <QObject>

class CorvelClipboard : public QObject
{
    Q_OBJECT

public:
    // The kind of a copy made from a block (column) selection.
    static constexpr quint8 ColumnBlockKind = 2;

    static CorvelClipboard *instance();

    void setText(const QString &text, quint8 kind);
    QString text() const;
    quint8 kind() const { return copyKind; }
    bool isColumnBlock() const { return copyKind == ColumnBlockKind; }
    // Appends to the clipboard's text, or replaces it; blank text is dropped unless the editor's
    // "Cut Blank Lines" setting is on.
    static void copy(const QString &text, bool append, quint8 kind);

public slots:
    void changed(QClipboard::Mode mode);

private:
    CorvelClipboard();

    quint8 copyKind = 0;
};
