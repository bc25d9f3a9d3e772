#pragma once
// The main window's status bar: it remembers whether its message is plain, a find result, a warning
// or an error, draws the last two as coloured boxes, and keeps them up for the configured time.
#include <QDateTime>
#include <QStatusBar>

class CorvelStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    enum Kind { Plain = 0, Find = 1, Warning = 3, Error = 4 };

    CorvelStatusBar(QWidget *parent, const char *name);

    QString message() const { return remembered; }
    int messageKind() const { return kind; }

signals:
    void contextMenuRequested(const QPoint &globalPosition);

public slots:
    void removeMessage();
    void error(const QString &text);
    void warning(const QString &text);
    void note(const QString &text);
    void find(const QString &text);
    void newText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showStyled(int kind, const QString &text);

    QString remembered;
    int kind = Plain;
    bool inContextMenu = false;
    // When this bar last took a styled message; another window's bar keeps its own.
    QDateTime styledAt;
};
