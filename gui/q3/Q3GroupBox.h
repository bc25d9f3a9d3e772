#pragma once
// A titled frame around a group of widgets, in the shape the suite's older dialogs were written
// against: the caller gives it the layout of its children.
#include <QGroupBox>

class Q3GroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit Q3GroupBox(const QString &title, QWidget *parent = nullptr, const char *name = nullptr);
};
