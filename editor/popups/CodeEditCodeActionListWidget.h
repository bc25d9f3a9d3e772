#pragma once
// The list of the code-action pop-up.
#include "CorvelListWidget.h"

class CodeEditCodeActionListWidget : public CorvelListWidget
{
public:
    using CorvelListWidget::CorvelListWidget;
};
