#pragma once
// The list widget of the editor's pop-ups: it follows the colour scheme with its own style sheet,
// unless the application runs under a style sheet of its own.
#include <QListWidget>

class CorvelListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit CorvelListWidget(QWidget *parent = nullptr);

public slots:
    void updateStyleSheet();
};
