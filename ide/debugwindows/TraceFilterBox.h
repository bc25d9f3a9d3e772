#pragma once
// The trace window's symbol filter: a frameless line edit and a button that switches between
// keeping (include) and dropping (exclude) the entries of the named symbols.
#include <QFrame>

class CorvelLineEdit;
class QToolButton;

class TraceFilterBox : public QFrame
{
    Q_OBJECT

public:
    TraceFilterBox(QWidget *parent, const char *name);

    CorvelLineEdit *lineEdit() const { return edit; }
    bool includeMode() const { return including; }
    QToolButton *modeButton() const { return button; }

public slots:
    void flipFilter();

signals:
    void filterFlipped();
    void badgeClicked();

private:
    CorvelLineEdit *edit;
    QToolButton *button;
    bool including = false;
};
