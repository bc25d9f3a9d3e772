// The integer property editor: the spin box from the property's class, OK only for multiples of
// the step, the accepted text, and the editor dialog around it.
#include <gui/dialogs/IntegerEditor.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/PropertyType.h>

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

// `value` is built from the address of `property`, so `property` must stay declared first. A
// copied Setting would hold a value still pointing at the original's class.
struct Setting {
    Setting(int type, int minimum, int maximum, int step, const QString &suffix, const QString &special)
        : property("Environment/Debugger/Poll Interval", type, minimum, maximum, "Debugger", "General",
                   "Poll interval", "How often the target is polled.", 20, suffix, special, 0),
          value(&property, 1)
    {
        // The step is no constructor argument of the class, so it is set before an editor reads
        // it.
        property.setSingleStep(step);
    }
    PropertyClass property;
    EnvironmentPropertyValue value;
};

} // namespace

TEST(IntegerEditor, SpinBoxFromTheClassAndStepRule)
{
    MemoryEnvironmentStore store;
    Setting poll(PropertyType::IntegerRange, 0, 500, 5, "ms", "Never");
    IntegerEditor editor(&poll.value, nullptr);
    QSpinBox *spin = editor.spinBox();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 500);
    EXPECT_EQ(spin->singleStep(), 5);
    // The 20 comes from the default given to the property class in Setting; no value was stored
    // before.
    EXPECT_EQ(spin->value(), 20);
    // The class holds "ms" without a space; the editor puts one in front.
    EXPECT_EQ(spin->suffix(), " ms");
    EXPECT_EQ(spin->specialValueText(), "Never");
    EXPECT_GE(spin->minimumWidth(), 130);
    EXPECT_NE(editor.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(editor.windowTitle(), "Property Editor");
    EXPECT_EQ(editor.headerLabel()->text(), "Set Poll interval");
    EXPECT_EQ(editor.objectName(), "PropertyEditorDialog");

    QPushButton *ok = editor.button(CorvelDialog::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isEnabled());
    // OK follows each change of the spin box: 7 leaves 2 over when divided by 5, so it is refused,
    // while 10 divides evenly. The spin box itself still accepts 7.
    spin->setValue(7);
    EXPECT_FALSE(ok->isEnabled()) << "7 is no multiple of 5";
    spin->setValue(10);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(editor.valueText(), "10");

    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    saveWindowScreenshot(&editor);
    // Queued before `exec()` blocks; OK is enabled at this point because the value is 10.
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(editor.exec(), QDialog::Accepted);
    EXPECT_TRUE(store.values.contains("Environment/Environment/Debugger/Poll Interval_property_editor_dialog/Geometry"))
        << "the size is remembered under the property's name";
}

TEST(IntegerEditor, PlainIntegersAndSmallSteps)
{
    MemoryEnvironmentStore store;
    // With a step of 0 or 1 each integer must pass, so 0 has to be treated as "no rule" and not
    // used as a divisor.
    for (int step : {0, 1}) {
        Setting any(PropertyType::Integer, 0, 10, step, QString(), QString());
        IntegerEditor editor(&any.value, nullptr, "integer-editor");
        // The class says 0 to 10, but the plain Integer type ignores these limits; only
        // IntegerRange applies them.
        EXPECT_EQ(editor.spinBox()->minimum(), std::numeric_limits<int>::min()) << "any 32-bit value";
        EXPECT_EQ(editor.spinBox()->maximum(), std::numeric_limits<int>::max());
        EXPECT_EQ(editor.spinBox()->suffix(), "") << "no trailing space";
        // A negative number, one above zero and the largest int cover both sides of the range; the
        // last one remains for the text check below.
        for (int v : {-3, 7, 2147483647}) {
            editor.spinBox()->setValue(v);
            EXPECT_TRUE(editor.button(CorvelDialog::Ok)->isEnabled()) << step << ' ' << v;
        }
        EXPECT_EQ(editor.valueText(), "2147483647");
    }
    Setting files(PropertyType::IntegerRange, 1, 99, 1, "files", QString());
    IntegerEditor editor(&files.value, nullptr);
    EXPECT_EQ(editor.spinBox()->suffix(), " files");
    // Escape needs no valid value and ends the editor as rejected.
    QTimer::singleShot(0, &editor, [&] { QTest::keyClick(&editor, Qt::Key_Escape); });
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
}
