#pragma once
// The ARM main window in place of the host one, shown and active, over the fixture's settings.
#include "MainWindowFixture.h"

#include <arm/ARMHalvaneWindow.h>

class ARMWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window.reset();
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        arm->resize(900, 600);
        arm->show();
        QApplication::setActiveWindow(arm.get());
    }
    void TearDown() override
    {
        arm.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<ARMHalvaneWindow> arm;
};
