#pragma once
// Lays its items out left to right and starts a new row when the next one would reach the right
// edge, like words in a paragraph; items can be moved onto one another's places.
#include <QLayout>
#include <QList>

class FlowLayout : public QLayout
{
public:
    FlowLayout(QWidget *parent, int margin, int spacing, const char *name = nullptr);
    FlowLayout(QLayout *parentLayout, int spacing, const char *name = nullptr);
    explicit FlowLayout(int spacing = -1, const char *name = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return items.size(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return minimumSize(); }

    QLayoutItem *itemForWidget(QWidget *widget) const;
    // The item ends at the target's former index, whichever side it came from.
    void moveItem(QLayoutItem *item, QLayoutItem *target);
    void moveWidget(QWidget *widget, QWidget *target);

private:
    // Returns the height used; a test-only run places nothing.
    int doLayout(const QRect &rect, bool testOnly) const;

    QList<QLayoutItem *> items;
    mutable int cachedWidth = 0;
    mutable int cachedHeight = 0;
};
