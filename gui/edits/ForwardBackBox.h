#pragma once
// A line edit with back and forward buttons, as the help window's address field.
#include "PlainBoxFrame.h"

class CorvelLineEdit;
class CorvelToolButton;
class QHBoxLayout;

class ForwardBackBox : public PlainBoxFrame
{
    Q_OBJECT
public:
    ForwardBackBox(QWidget *parent, const char *name);

    CorvelLineEdit *lineEdit() const { return edit; }
    CorvelToolButton *forwardButton() const { return forward; }
    CorvelToolButton *backButton() const { return back; }
    void setHintText(const QString &text);

signals:
    void forwardClicked();
    void backClicked();
    void badgeClicked();

public slots:
    void clearAndFocus();

private:
    CorvelLineEdit *edit;
    CorvelToolButton *forward;
    CorvelToolButton *back;
    QHBoxLayout *layout;
};
