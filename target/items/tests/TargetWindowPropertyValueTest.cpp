// A target value shown in the properties window reaches the target and saves the definitions.
#include "TargetWindowPropertyValue.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterfacePropertyValue.h"

#include <gtest/gtest.h>

TEST(TargetWindowPropertyValueTest, ChangesReachTheTargetAndSaveTheDefinitions)
{
    PropertyClass row("speed", PropertyType::String, "Debugging", "Options", "Speed", "", "10", 0);
    TargetInterfacePropertyValue value(&row);
    int saves = 0;
    TargetWindowPropertyValue shown(&value, [&] { ++saves; });
    EXPECT_EQ(shown.propertyValue(), value.propertyValue());
    shown.setPropertyValue("20");
    EXPECT_EQ(value.propertyValue(), "20");
    EXPECT_EQ(shown.propertyValue(), "20");
    EXPECT_EQ(saves, 1);
}
