// The check box bound to a Yes/No setting: it shows the setting, stores every click, and follows
// changes made elsewhere without writing them back.
#include <gui/buttons/PropertyCheckBox.h>
#include <gui/lists/tests/ListTestSupport.h>

#include <QSignalSpy>
#include <WindowScreenshot.h>

TEST(PropertyCheckBox, MirrorsTheSettingBothWaysAndWritesNothingBackThatCameFromIt)
{
    // Not handed to the value, yet the click below shows up in its map, so it has to exist before
    // the value is used. Declared first, it is also destroyed last.
    MemoryEnvironmentStore store;
    // The default is false, hence the unchecked box at the start.
    PropertyClass matchCase("Find In Files/Match Case", QString(), QString(), QStringLiteral("Match Case"),
                            QStringLiteral("Whether case matters."), false, 0);
    EnvironmentPropertyValue value(&matchCase, 1);
    PropertyCheckBox box(&value, QStringLiteral("Match &case"), nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.text(), "Match &case");
    EXPECT_EQ(box.whatsThis(), "Whether case matters.");
    EXPECT_FALSE(box.isChecked());

    // Aims near the left edge, where the indicator sits, at half the height.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    EXPECT_TRUE(value.boolValue()) << "a click is stored at once";
    EXPECT_EQ(store.values.value("Find In Files/Match Case"), "Yes");
    saveWindowScreenshot(&box);

    // Both spies start after the click, so they count only what setValue sets off.
    QSignalSpy boxChanges(&box, &QCheckBox::stateChanged);
    QSignalSpy valueChanges(&value, &EnvironmentPropertyValue::changed);
    value.setValue(false);
    EXPECT_FALSE(box.isChecked()) << "a change made elsewhere shows";
    EXPECT_EQ(boxChanges.count(), 0) << "and is not reported as the user's";
    EXPECT_EQ(valueChanges.count(), 1) << "nor written back";

    box.setTristate(true);
    // Sends state 1, and any state but 0 is stored as true; the setting was false until here.
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(value.boolValue()) << "a partly checked box counts as checked";
}
