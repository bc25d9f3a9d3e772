#pragma once
// One hit of a search across files as a row of the results tree: the file, line, column and
// length of the match and the row's text; its location text, tool tip and filter answers.
#include "ResultItemInterface.h"

#include <base/core/Path.h>
#include <gui/lists/CorvelTreeWidgetItemWidget.h>

#include <functional>

class TextFileResultItem : public CorvelTreeWidgetItemWidget, public ResultItemInterface
{
    Q_OBJECT

public:
    // A negative line gives a row without a position.
    TextFileResultItem(QTreeWidgetItem *parent, const Path &path, int line, int column, int length,
                       const QString &text);
    // A row whose result setResult gives.
    explicit TextFileResultItem(QTreeWidgetItem *parent);
    ~TextFileResultItem() override;

    // The match in a line (0-based line and column), shown from the line's first non-blank
    // character; flat rows begin with the path and the 1-based line number.
    void setResult(const Path &path, int column, int line, int length, const QString &lineText, bool flat);
    // Where the match starts in the row's text.
    int matchColumn() const { return matchStart; }

    // Every word occurs in the row's text, ignoring case; no words match every row.
    bool matches(const QStringList &words) const override;
    QString description() const override;
    // Shows the hit in an editor; nothing for a row without a position.
    void locate() override;
    QString text() const { return rowText; }
    QVariant data(int column, int role) const override;

    const Path &filePath() const { return path; }
    int line() const { return hitLine; }
    // -1 once the line was deleted: the row then no longer locates.
    void setLine(int line) { hitLine = line; }
    int column() const { return hitColumn; }
    int length() const { return hitLength; }

    // The main window opens hits in its editors through this: the file, line, column and length.
    static std::function<void(const Path &, int, int, int)> openHit;

private:
    Path path;
    int hitColumn;
    int hitLine;
    int hitLength;
    QString rowText;
    int matchStart = 0;

protected:
    // The row's text with the match in the colour scheme's text-highlight colour.
    void paintEvent(QPaintEvent *event) override;
};

// A row that groups result rows under a name.
class GroupItem : public CorvelTreeWidgetItem
{
public:
    // The key (a file's path, a link group's caption) is the row's tool tip.
    GroupItem(QTreeWidget *tree, const QString &name, const QString &key = QString());
    ~GroupItem() override;

    const QString &name() const { return groupName; }
    const QString &key() const { return groupKey; }
    QVariant data(int column, int role) const override;

private:
    QString groupName;
    QString groupKey;
};
