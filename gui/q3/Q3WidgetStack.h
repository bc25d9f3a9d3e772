#pragma once
// A stack of widgets of which one is shown at a time, each known by a number, in the shape the
// suite's older multi-page dialogs were written against.
#include <QMap>
#include <QStackedWidget>

class Q3WidgetStack : public QStackedWidget
{
    Q_OBJECT
public:
    explicit Q3WidgetStack(QWidget *parent = nullptr, const char *name = nullptr);

    // A negative id picks a free one below -1; the id in use is returned.
    int addWidget(QWidget *widget, int id = -1);
    void removeWidget(QWidget *widget);
    // The widget added last under the number.
    QWidget *widget(int id) const { return byId.value(id); }
    // -1 for a widget that is not in the stack.
    int id(QWidget *widget) const;
    // Null until a widget is raised, as the stack shows none before that.
    QWidget *visibleWidget() const { return raised ? currentWidget() : nullptr; }

public slots:
    void raiseWidget(int id);
    void raiseWidget(QWidget *widget);

private:
    void forget(QWidget *widget);

    // Numbers may repeat (a page inserted in front takes a number already in use).
    QMultiMap<int, QWidget *> byId;
    int nextFreeId = -2;
    bool raised = false;
};
