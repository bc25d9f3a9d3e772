#pragma once
// The tree of the symbol browser: the toolkit's tree as it is.
#include <gui/lists/CorvelTreeWidget.h>

class SymbolsWindowTreeWidget : public CorvelTreeWidget
{
public:
    using CorvelTreeWidget::CorvelTreeWidget;
};
