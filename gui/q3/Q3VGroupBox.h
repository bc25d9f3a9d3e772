#pragma once
// The Qt 3 group box whose children stand one under the other.
#include "Q3OrientedGroupBox.h"

class Q3VGroupBox : public Q3OrientedGroupBox<QVBoxLayout>
{
public:
    using Q3OrientedGroupBox::Q3OrientedGroupBox;
};
