#pragma once
// A clipboard ring entry's button: it holds the entry's text and shows its first three non-empty
// lines; the ring window fixes its height and the layout its width.
#include <QToolButton>

class ClipboardToolButton : public QToolButton
{
    Q_OBJECT
public:
    ClipboardToolButton(const QString &text, QWidget *parent);

    const QString &entryText() const { return entry; }
    // How many lines the button shows: the non-empty ones, at most three.
    static int shownLineCount(const QString &text);
    QSize sizeHint() const override { return QSize(1, 1); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString entry;
};
