#pragma once
// The text page of a build log: every line the tools wrote, in order, with the place each
// diagnostic line points to; stepping marks the next or previous such line and locates it.
#include <build/log/BuildLog.h>

#include <QPlainTextEdit>
#include <vector>

class DiagnosticTextLogWidget : public QPlainTextEdit
{
    Q_OBJECT
public:
    DiagnosticTextLogWidget(BuildLog *log, QWidget *parent);

    // Lines a filter hides are skipped by stepping.
    void setLineHidden(int line, bool hidden);
    int lineCount() const { return int(lines.size()); }
    // The marked line, -1 for none.
    int currentLine() const { return current; }

public slots:
    void locateNextDiagnostic();
    void locatePreviousDiagnostic();

signals:
    void locateBookmark(const Bookmark &bookmark);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
    void addLine(const BuildLogTextLine &line);
    void clearLines();

private:
    struct Record {
        Bookmark bookmark;
        bool hidden = false;
    };
    bool qualifies(int line) const;
    // The first (forward) or last qualifying line of the kind in [from, to); -1 for none.
    int find(int kind, int from, int to, bool forward) const;
    void mark(int line);

    std::vector<Record> lines;
    int current = -1;
};
