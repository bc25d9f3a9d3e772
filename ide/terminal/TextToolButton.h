#pragma once
// A text-only tool button that carries the control code it sends.
#include <QToolButton>

class TextToolButton : public QToolButton
{
    Q_OBJECT
public:
    TextToolButton(int id, QWidget *parent) : QToolButton(parent), id(id) {}

    const int id;
};
