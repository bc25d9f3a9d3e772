#pragma once
// The row of a CorvelListView: row kind (ordinary, titles, link row), font modifiers, icon, check
// box, highlighted match range, sort rank, per-column colours and styles, badges and buttons.
#include <gui/qtx/QTxListView.h>

#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPointer>

class CorvelListView;
class CorvelToolButton;

class CorvelListViewItem : public QTx::ListViewItem
{
public:
    enum RowKind { NormalRow = 0, TopLevelTitle = 1, SubTitle = 2, SectionTitle = 3, AutomaticTitle = 4, LinkRow = 5 };

    CorvelListViewItem(Q3ListView *parent, Q3ListViewItem *after);
    CorvelListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after);
    CorvelListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text0,
                       const QString &text1 = QString(), const QString &text2 = QString(),
                       const QString &text3 = QString(), const QString &text4 = QString(),
                       const QString &text5 = QString(), const QString &text6 = QString(),
                       const QString &text7 = QString());
    CorvelListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text0,
                       const QString &text1 = QString(), const QString &text2 = QString(),
                       const QString &text3 = QString(), const QString &text4 = QString(),
                       const QString &text5 = QString(), const QString &text6 = QString(),
                       const QString &text7 = QString());
    ~CorvelListViewItem() override;

    virtual void setIcon(const QPixmap &pixmap);
    virtual QPixmap *icon() const { return iconPixmap; }
    virtual QColor columnTextColor(int column) const;
    // The style that fills the whole cell of the column; 0 for none.
    virtual int cellStyle(int column) const;
    virtual void setBold(bool on);
    virtual void setUnderlined(bool on);
    virtual void setFixedFont(bool on);
    virtual void setRowKind(int kind);
    virtual void updateHeight();
    // Badge texts of a cell, part 0, 1, 2 ... until an empty text.
    virtual QString adornmentText(int column, int part) const;
    // Whether the viewport point hits one of the row's buttons, and which.
    virtual bool buttonAt(const QPoint &viewportPos, int *index) const;
    virtual void buttonClicked(int index);
    // The row's tool button of a kind 0 to 4, made on first use (22 by 22, over the view, hidden, with
    // the kind's picture) and the same one afterwards; null for another kind.
    CorvelToolButton *toolButton(int kind);

    void invalidateHeight() override;
    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    void setup() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    void paintFocus(QPainter *p, const QColorGroup &cg, const QRect &r) override;

    bool isBold() const { return bold; }
    bool isUnderlined() const { return underlined; }
    bool isFixedFont() const { return fixedFont; }
    void setWordWrap(bool on);
    bool isWordWrap() const { return wordWrap; }
    int rowKind() const { return kind; }
    bool hasCheckBox() const { return checkable; }
    bool isChecked() const { return checkMark; }
    void setHasCheckBox(bool on);
    void setChecked(bool on);
    void setHighlight(int start, int length, const QColor &color);
    void clearHighlight() { setHighlight(-1, 0, Qt::red); }
    int highlightStart() const { return hlStart; }
    int highlightLength() const { return hlLength; }
    void setSortRank(int rank);
    int sortRank() const { return rank; }
    // A negative column sets the style of every column.
    void setCellStyle(int column, int style);
    // A negative column sets the style of every column.
    void setTextStyle(int column, int style);
    int textStyle(int column) const;
    void setColumnTextColor(int column, const QColor &color);
    CorvelListViewItem *lastChild() const;
    bool isHoverItem() const;
    int checkBoxSize() const;
    QColor backgroundColor() const;
    void paintCellBackground(QPainter *p, const QPalette &palette, const QRect &rect) const;
    static void paintCurrentItemBackground(QPainter *p, const QRect &rect);
    static void paintCurrentTitleBackground(QPainter *p, const QRect &rect) { paintCurrentItemBackground(p, rect); }
    CorvelListView *ownerView() const { return view; }

protected:
    // A tag drawn as a rounded badge in the row-state colours.
    void paintBadge(QPainter *p, const QString &text, const QRect &bounds) const;

private:
    void init();
    // The setter applied to each column of the list view, one by one.
    void setEveryColumn(void (CorvelListViewItem::*set)(int, int), int style);
    void paintTopLevelTitle(QPainter *p, const QColorGroup &cg, int column, int width);
    void paintSubTitle(QPainter *p, const QColorGroup &cg, int column, int width);
    void paintPlainRow(QPainter *p, const QColorGroup &cg, int column, int width, int alignment);
    void paintFullRow(QPainter *p, const QColorGroup &cg, int column, int width, int alignment);
    bool viewHasFocus() const;
    bool isCurrent() const;
    // Checked box colour: the colour group's text while row and view are enabled.
    QColor checkBoxColor(const QColorGroup &cg) const;

    CorvelListView *view = nullptr;
    int kind = NormalRow;
    bool bold = false;
    bool underlined = false;
    bool fixedFont = false;
    int rank = 0;
    bool checkMark = false;
    bool checkable = false;
    bool heightDirty = false;
    int hlStart = -1;
    int hlLength = 0;
    bool wordWrap = false;
    QPixmap *iconPixmap = nullptr;
    // A button deleted by its user, as a title row does with its own, drops out of the list.
    struct RowButton
    {
        int kind;
        QPointer<CorvelToolButton> button;
    };
    QList<RowButton> *rowButtons = nullptr;
    QMap<int, int> *cellStyles = nullptr;
    QMap<int, int> *textStyles = nullptr;
    QMap<int, QColor> columnTextColors;
    QColor highlightColor;
    QColor rowColor;
};
