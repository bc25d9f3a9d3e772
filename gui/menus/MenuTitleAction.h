#pragma once
// A title row of a popup menu: a menu title label that cannot be chosen.
#include <gui/qtx/QTxSingleWidgetAction.h>

class MenuTitleAction : public QTx::SingleWidgetAction
{
    Q_OBJECT

public:
    MenuTitleAction(const QString &text, QWidget *parent);
};
