#pragma once
// The caption under a ribbon panel; its own class so that style sheets and the style can tell it
// from other labels.
#include <QLabel>

class FluentPanelLabel : public QLabel
{
    Q_OBJECT

public:
    FluentPanelLabel(const QString &caption, QWidget *parent, const char *name);
    FluentPanelLabel(QWidget *parent, const char *name);
};
