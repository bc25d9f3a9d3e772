#pragma once
// The tree of the call graph window: the toolkit's tree as it is.
#include <gui/lists/CorvelTreeWidget.h>

class CallGraphWindowTreeWidget : public CorvelTreeWidget
{
public:
    using CorvelTreeWidget::CorvelTreeWidget;
};
