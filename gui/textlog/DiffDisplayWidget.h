#pragma once
// Two line lists compared and shown side by side in aligned views: a line on one side only faces an
// empty row, deleted, inserted and changed lines are coloured, changed characters marked, and the
// differences are stepped through, each selected and centred in both views, which scroll together.
// In merge mode a middle view collects the common lines and the side kept of each difference.
#include <DiffEngine.h>

#include <QColor>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class DiffTextView;
class QLabel;
class QVBoxLayout;

class DiffDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    // The first row of a difference and the row after its last, counted from 0 in the aligned views.
    using DiffSpan = std::pair<int, int>;

    DiffDisplayWidget(QWidget *parent, const char *name, Qt::WindowFlags flags, bool merge);
    ~DiffDisplayWidget() override;

    void compare(const QStringList &left, const QStringList &right);
    int differenceCount() const { return int(spans.size()); }

    std::unique_ptr<DiffEngine> engine;
    DiffTextView *leftView;
    DiffTextView *middleView = nullptr;
    DiffTextView *rightView;
    std::vector<DiffSpan> spans;
    QStringList leftLines;
    QStringList rightLines;
    std::vector<QColor> colors;
    int currentDifference = 0;
    QLabel *statusLabel;
    QLabel *deletedLabel;
    QLabel *changedLabel;
    QLabel *insertedLabel;

signals:
    void note(const QString &text);
    void message(const QString &text);

public slots:
    void locateDifference();
    void nextDifference();
    void prevDifference();
    void keepLeftChange();
    void keepRightChange();
    void viewSideBySide();
    void viewAboveAndBelow();
    void setContentsPos(int column, int row);
    void selectionChanged();

private:
    void appendChangedLinePair(int leftNumber, const QString &leftText, int rightNumber, const QString &rightText);
    DiffTextView *otherView() const;
    QLabel *legendLabel(const QString &text, const QColor &color);
    // Both forms: a fresh box without margins, and below the views the legend and the status.
    QVBoxLayout *newLayout();
    void addLegendRow(QVBoxLayout *box);
    // The line ranges behind the current difference, and the left line after the one before it.
    DiffChange currentChange() const;
    int firstCommonLine() const;
    void keepLines(const QStringList &lines, int first, int last);

    // One pending first locate, however many comparisons come before the event loop runs it.
    QTimer locateTimer;
};
