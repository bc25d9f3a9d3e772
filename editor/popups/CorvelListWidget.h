#pragma once
// The list widget of the editor's pop-ups.
#include <QListWidget>

class CorvelListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;
};
