// A target-owned property value: its text starts as the class default, it is never cloned, and a
// flagged change asks the Targets window for a queued refresh unless the window is loading.
#include "TargetInterfacePropertyValue.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyType.h"

#include <QCoreApplication>
#include <QObject>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// Stands in for the Targets window: a "loading" property and a refresh slot that counts.
class RefreshCounter : public QObject
{
    Q_OBJECT
public:
    int refreshes = 0;
public slots:
    void refresh() { ++refreshes; }
};

} // namespace

TEST(TargetInterfacePropertyValue, StartsAtTheClassDefaultAndIsNeverCloned)
{
    PropertyClass hex("arm_target_id", PropertyType::IntegerHex, 0, 0xFFFF, "Debugging", "Options", "Id", "",
                      0x408, "", "", 0);
    TargetInterfacePropertyValue value(&hex);
    EXPECT_EQ(value.propertyValue(), "0x0408");
    EXPECT_EQ(value.intValue(), 0x408);
    EXPECT_EQ(value.clone(), nullptr);
    EXPECT_TRUE(value.isApplicable());
    value.setValue(0x1234);
    EXPECT_EQ(value.intValue(), 0x1234);

    // Read-only is taken from the class when the value is made.
    PropertyClass info("serial", PropertyType::String, "Debugging", "Info", "Serial", "", "", 0);
    TargetInterfacePropertyValue before(&info);
    info.setReadOnly(true);
    TargetInterfacePropertyValue after(&info);
    EXPECT_FALSE(before.isReadOnly());
    EXPECT_TRUE(after.isReadOnly());
}

TEST(TargetInterfacePropertyValue, FlaggedChangesRefreshTheTargetsWindowLaterAndNotWhileItLoads)
{
    int argc = 0;
    QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, nullptr);
    PropertyClass speed("speed", PropertyType::String, "Debugging", "Options", "Speed", "", "10", 0);
    TargetInterfacePropertyValue value(&speed);
    RefreshCounter window;
    TargetInterfacePropertyValue::targetsWindow = &window;

    value.setPropertyValue("20");  // not flagged
    value.refreshTargetsWindow = true;
    value.setPropertyValue("30");
    EXPECT_EQ(window.refreshes, 0) << "the refresh is queued, not called at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.refreshes, 1);
    value.setPropertyValue("30");  // the same text: nothing
    window.setProperty("loading", true);
    value.setPropertyValue("40");
    window.setProperty("loading", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_EQ(value.propertyValue(), "40");

    TargetInterfacePropertyValue::targetsWindow = nullptr;
    value.setPropertyValue("50");  // no window: nothing to refresh
    QCoreApplication::processEvents();
    EXPECT_EQ(window.refreshes, 1);
    delete app;
}

#include "TargetInterfacePropertyValueTest.moc"
