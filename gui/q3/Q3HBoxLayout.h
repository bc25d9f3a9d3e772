#pragma once
// The Qt 3 horizontal box layout.
#include "Q3BoxLayout.h"

class Q3HBoxLayout : public Q3BoxLayout<QHBoxLayout>
{
public:
    using Q3BoxLayout::Q3BoxLayout;
};
