#pragma once
// Two lists of lines side by side, row for row without aligning them: the runs of characters that
// differ within a row are marked red on both sides, the differing rows are stepped through (each
// selected and centred in both views, with one stop between the last and the first at which no row
// is current), and the two views scroll together.
#include <QStringList>
#include <QWidget>

#include <vector>

class TextView;

class SimpleTextDiffWidget : public QWidget
{
    Q_OBJECT
public:
    SimpleTextDiffWidget(const QString &leftTitle, const QString &rightTitle, QWidget *parent = nullptr);

    // The row texts of a pair of lines, marked where they differ; the row is counted, and recorded
    // among the differing rows when the lines differ.
    void appendLinePair(const QString &left, const QString &right, QString &leftRow, QString &rightRow);

    // The end position means that no row is current.
    std::vector<int>::const_iterator currentDifferentRow;
    std::vector<int> differentRows;
    TextView *leftView;
    TextView *rightView;
    int rowCount = 0;

public slots:
    void append(const QStringList &left, const QStringList &right);
    void locateCurrentDifferentLine();
    void locateNextDifferentLine();
    void locatePreviousDifferentLine();
    void setContentsPos(int column, int row);
    void selectionChanged();
};
