// The choice groups of settings: one exclusive toggle per entry, built once per value, the
// current entry on, and choosing an entry setting the value.
#include <gui/actions/EnvironmentAction.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/q3/Q3ActionGroup.h>
#include <settings/PropertyType.h>

#include <QCoreApplication>
#include <QAction>
#include <QPointer>

namespace {

// Lists the entries in the order of the group's children and, if asked, stores the text of the one
// that is on. When none is on, the string keeps its former value.
QStringList entries(Q3ActionGroup *group, QString *on = nullptr)
{
    QStringList texts;
    for (QObject *child : group->children())
        if (auto *action = qobject_cast<EnvironmentAction *>(child)) {
            texts << action->entry();
            if (on && action->isOn())
                *on = action->text();
        }
    return texts;
}

} // namespace

// Each value builds its group of toggles on first request and owns it from then on. The state is
// passed both ways: writing the value switches the matching toggle on, and switching a toggle on
// writes the value.
TEST(PropertyChoiceGroup, OneExclusiveToggleForEachEntry)
{
    MemoryEnvironmentStore store;
    PropertyClass text("Environment/Name", PropertyType::String, QString(), QString(), QString(), QString(),
                       QString(), 0);
    EnvironmentPropertyValue name(&text, 1);
    EXPECT_EQ(name.actionGroup(), nullptr) << "a text setting has no choices";

    PropertyClass flag("Environment/Flag", QString(), QString(), "Flag", QString(), true, 0);
    EnvironmentPropertyValue on(&flag, 1);
    QString current;
    Q3ActionGroup *group = on.actionGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(entries(group, &current), QStringList({"No", "Yes"}));
    EXPECT_EQ(current, "Yes");
    EXPECT_TRUE(group->exclusive());
    EXPECT_EQ(on.actionGroup(), group) << "built once";
    QPointer<Q3ActionGroup> gone;
    {
        EnvironmentPropertyValue shortLived(&flag, 1);
        gone = shortLived.actionGroup();
        ASSERT_TRUE(gone);
        EXPECT_EQ(gone->parent(), QCoreApplication::instance());
    }
    EXPECT_FALSE(gone) << "the group goes with its value";
    // Both values were made from the same property, so this write comes after one of two groups
    // for it has been destroyed.
    on.setValue(false);
    entries(group, &current);
    EXPECT_EQ(current, "No") << "the remaining group follows; the gone one is not reached";

    PropertyClass units("Environment/Units", PropertyType::Enumeration, QStringList({"SI", "Alternate", "IEC"}),
                        QString(), QString(), QString(), QString(), "Alternate", 0, 0);
    EnvironmentPropertyValue unit(&units, 1);
    Q3ActionGroup *choices = unit.actionGroup();
    EnvironmentAction *iec = nullptr;
    for (auto *action : choices->findChildren<EnvironmentAction *>())
        if (action->entry() == "IEC")
            iec = action;
    ASSERT_TRUE(iec);
    // The current entry is "Alternate", so switching on "IEC" has to write the value and turn the
    // previous toggle off.
    iec->setOn(true);
    EXPECT_EQ(unit.value(), "IEC");
    entries(choices, &current);
    EXPECT_EQ(current, "IEC") << "exclusive: the previous choice went off";

    unit.setValue("Alternate");
    entries(choices, &current);
    EXPECT_EQ(current, "Alternate") << "writing the value itself switches its entry on";

    // Choosing an entry in a menu switches it on through its own operation, which sets the value.
    unit.setValue("SI");
    entries(choices, &current);
    EXPECT_EQ(current, "SI");
    // The write of "SI" above switched "IEC" off, so this trigger is a real change. Were it on
    // already, the value would be right without the trigger doing anything.
    iec->menuAction()->trigger();
    EXPECT_EQ(unit.value(), "IEC") << "choosing the entry in a menu sets the setting";
}
