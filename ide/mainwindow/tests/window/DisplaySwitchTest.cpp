// The main window's display switch: off while the window is built, painting and perspective
// switches following it once start-up turns it on.
#include "MainWindowFixture.h"

TEST_F(MainWindowTest, TheDisplayStartsOffAndItsSwitchDrivesPaintingAndPerspectives)
{
    EXPECT_FALSE(window->displayEnabled());
    window->setPerspective("Debug");
    EXPECT_NE(window->currentPerspective(), "Debug") << "a switch while the window is built is dropped";

    window->setDisplayEnabled(true);
    EXPECT_TRUE(window->displayEnabled());
    EXPECT_TRUE(window->updatesEnabled());
    window->setPerspective("Debug");
    EXPECT_EQ(window->currentPerspective(), "Debug");

    window->setDisplayEnabled(false);
    EXPECT_FALSE(window->updatesEnabled());
    window->setDisplayEnabled(true);
    EXPECT_TRUE(window->updatesEnabled());
}
