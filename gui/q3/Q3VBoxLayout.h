#pragma once
// The Qt 3 vertical box layout.
#include "Q3BoxLayout.h"

class Q3VBoxLayout : public Q3BoxLayout<QVBoxLayout>
{
public:
    using Q3BoxLayout::Q3BoxLayout;
};
