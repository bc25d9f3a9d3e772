#pragma once
// The host window whose solutions build with the host's GCC.
#include "HostCorvelWindow.h"

class GCCHostCorvelWindow : public HostCorvelWindow
{
    Q_OBJECT

public:
    GCCHostCorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles);

    // Solutions of target 0 and 15 only.
    bool createProjectSystem(int target) override;
};
