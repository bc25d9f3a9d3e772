#pragma once
// The Qt 3 check-list item: a row with a check box or radio button drawn in column 0; a click on
// the box, Space or Return toggles it.
#include "Q3ListViewItem.h"

class Q3CheckListItem : public Q3ListViewItem
{
public:
    enum Type { RadioButton, CheckBox, RadioButtonController, CheckBoxController, Controller };
    enum ToggleState { Off, NoChange, On };

    Q3CheckListItem(Q3ListView *parent, const QString &text, Type type = RadioButtonController);
    Q3CheckListItem(Q3ListViewItem *parent, const QString &text, Type type = RadioButtonController);
    Q3CheckListItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text,
                    Type type = RadioButtonController);
    Q3CheckListItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text,
                    Type type = RadioButtonController);

    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;
    void paintFocus(QPainter *p, const QColorGroup &cg, const QRect &r) override;
    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    void setup() override;

    virtual void setOn(bool on);
    bool isOn() const { return checkState == On; }
    Type type() const { return kind; }
    QString text() const { return Q3ListViewItem::text(0); }
    using Q3ListViewItem::text;
    void setTristate(bool on) { tristate = on; }
    bool isTristate() const { return tristate; }
    ToggleState state() const { return checkState; }
    void setState(ToggleState state);
    int rtti() const override { return 1; }
    // The side of the drawn box.
    int boxSize() const;
    // The check-list button size of the widget's style; Qt 5 names it the indicator width.
    static int checkListButtonSize(const QWidget *widget);

protected:
    void activate() override;
    virtual void stateChange(bool on);

private:
    bool hasBox() const { return kind == RadioButton || kind == CheckBox || kind == CheckBoxController; }

    Type kind;
    ToggleState checkState = Off;
    bool tristate = false;
};
