#pragma once
// The Qt 3 group box whose children stand side by side.
#include "Q3OrientedGroupBox.h"

class Q3HGroupBox : public Q3OrientedGroupBox<QHBoxLayout>
{
public:
    using Q3OrientedGroupBox::Q3OrientedGroupBox;
};
