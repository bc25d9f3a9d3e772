// The message box: mnemonic keys without Alt, Escape and closing as the escape button, the
// "show next time" setting, the asking function's answers without asking and the header.
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/PropertyType.h>

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

using Box = CorvelMessageBox;

// Runs an action once the box's own event loop has started.
template <typename F>
void later(QObject *context, F action)
{
    // The timer fires when events are next handled, so callers queue the action first and then
    // call the blocking `exec()` or `ask()`. If `context` is destroyed before that, Qt drops the
    // action.
    QTimer::singleShot(0, context, action);
}

// Members are built in this order and destroyed in reverse: the store exists before the class and
// value, and `value` keeps a pointer to `cls`, so neither may move above what it relies on.
struct Setting {
    MemoryEnvironmentStore store;
    PropertyClass cls{"Environment/Ask Before Erase", PropertyType::Boolean, "(Internal)", "(Internal)", "", "",
                      QString("Yes"), 0};
    EnvironmentPropertyValue value{&cls, 1};
};

// Stands in for the IDE's main window and its browser hand-off.
class BrowserWindow : public QMainWindow
{
    Q_OBJECT
public slots:
    // Being a slot, it can be invoked by name through the meta-object, without the caller knowing
    // this class.
    void externalBrowserShowURL(const QString &address) { shown << address; }

public:
    QStringList shown;
};

} // namespace

TEST(MessageBox, MnemonicLettersAnswerWithoutAlt)
{
    // DefaultButton is a flag joined to the button code; the result compared below is the plain
    // code without it.
    Box box("Erase", "Erase the flash?", "All sectors will be erased.", Box::Question, Box::Yes | Box::DefaultButton,
            Box::No, 0, nullptr, 0, nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    saveWindowScreenshot(&box);
    later(&box, [&box] { QTest::keyClick(&box, Qt::Key_N); });
    EXPECT_EQ(box.exec(), Box::No);
    // The same box runs a second time, so the answer No from the first run must not linger.
    later(&box, [&box] { QTest::keyClick(&box, Qt::Key_Y); });
    EXPECT_EQ(box.exec(), Box::Yes);

    // With Alt the key goes to the buttons' own shortcuts.
    later(&box, [&box] {
        // Shortcuts work only in the active window, so the box is activated before the key is
        // sent.
        QApplication::setActiveWindow(&box);
        QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier);
    });
    EXPECT_EQ(box.exec(), Box::No);
}

TEST(MessageBox, EscapeAndClosingAnswerAsTheEscapeButton)
{
    // The flag marks Cancel as the button that answers for Escape and for closing, and is not part
    // of the returned code.
    Box box("Save", "", "Save the changes?", Box::Warning, Box::Save | Box::DefaultButton,
            Box::Cancel | Box::EscapeButton, 0, nullptr, 0, nullptr);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    later(&box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(box.exec(), Box::Cancel);
    later(&box, [&box] { box.close(); });
    EXPECT_EQ(box.exec(), Box::Cancel) << "the title bar's close answers as Escape";

    // Here no button carries the escape flag, so closing has no button to answer for.
    Box plain("Note", "", "Done.", Box::Information, Box::Ok, 0, 0, nullptr, 0, nullptr);
    plain.show();
    later(&plain, [&plain] { plain.close(); });
    EXPECT_EQ(plain.exec(), 0) << "without an escape button closing keeps 0";
    // The result is again 0, which is also the value of `QDialog::Rejected`, so a caller cannot
    // tell it from a plain close.
    later(&plain, [&plain] { QTest::keyClick(&plain, Qt::Key_Escape); });
    EXPECT_EQ(plain.exec(), 0) << "Escape is left to the dialog, which rejects";
}

TEST(MessageBox, HeaderTextTextAndWidgets)
{
    Box box(nullptr, "note");
    ASSERT_EQ(box.buttonCount(), 1);
    EXPECT_EQ(box.buttonAt(0)->text(), "OK");
    // The box is never shown in this test, so `isVisible()` would be false in any case;
    // `isVisibleTo` tells whether the label would appear with the box.
    EXPECT_FALSE(box.headerLabel()->isVisibleTo(&box)) << "an empty header hides the label";
    box.setHeaderText("Target halted");
    EXPECT_TRUE(box.headerLabel()->isVisibleTo(&box));
    EXPECT_EQ(box.headerLabel()->text(), "Target halted");
    // Clearing the text must hide the label again, so visibility is decided at each call and not
    // just once.
    box.setHeaderText(QString());
    EXPECT_FALSE(box.headerLabel()->isVisibleTo(&box));
    box.setKind(Box::Critical);
    EXPECT_FALSE(box.headerLabel()->icon().isNull());
    EXPECT_EQ(box.headerLabel()->fillStyle().style(), 48);

    box.setTextFormat(Qt::RichText);
    box.setText("See <a href=\"https://example.invalid/faq\">the FAQ</a>.");
    EXPECT_EQ(box.textFormat(), Qt::RichText);
    EXPECT_TRUE(box.text().contains("the FAQ"));
    EXPECT_TRUE(box.messageLabel()->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    EXPECT_GE(box.messageLabel()->minimumWidth(), 350);
    // The check box starts as a child of the box itself; `addWidget` has to move it into the main
    // frame.
    auto *extra = new QCheckBox("Also reset", &box);
    box.addWidget(extra);
    EXPECT_EQ(extra->parentWidget(), static_cast<QWidget *>(box.mainFrame()));
}

// A message keeps its lines as written and the box widens to them, rather than wrapping at the
// label's least width.
TEST(MessageBox, AMessageLineThatFitsTheScreenStaysOneLine)
{
    const QString text = "File /home/user/blinky/main.c changed. Reload?";
    // The box belongs to `ask()` and cannot be reached once that returns, so the sizes are copied
    // out while it is open and checked afterwards.
    int lines = 0, labelWidth = 0, textWidth = 0;
    later(qApp, [&] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QFontMetrics metrics(box->messageLabel()->font());
        // Whole-number division: a label slightly taller than one line still counts as 1, and two
        // full lines give 2.
        lines = box->messageLabel()->height() / metrics.lineSpacing();
        labelWidth = box->messageLabel()->width();
        textWidth = metrics.horizontalAdvance(text);
        saveWindowScreenshot(box);
        QTest::mouseClick(box->buttonAt(0), Qt::LeftButton);
    });
    EXPECT_EQ(Box::ask(Box::Warning, "Editor", "File changed", text, Box::Ok), Box::Ok);
    // Keeps the test meaningful: a text of 350 pixels or less would fit the least width without
    // the box having to widen.
    EXPECT_GT(textWidth, 350) << "longer than the label's least width";
    EXPECT_EQ(lines, 1);
    EXPECT_GE(labelWidth, textWidth);
}

TEST(MessageBox, AskShowsOverAFrozenMainWindow)
{
    QMainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A window with updates off does not repaint, which is the state the box has to lift while it
    // is open.
    window.setUpdatesEnabled(false);
    bool updatesWhileAsking = false;
    QWidget *parent = nullptr;
    QTimer::singleShot(20, [&] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Read while the box is still open, since `ask()` restores the frozen state before the
        // checks after it run.
        updatesWhileAsking = window.updatesEnabled();
        parent = box->parentWidget();
        QTest::mouseClick(box->buttonAt(1), Qt::LeftButton);
    });
    // No parent is passed to this overload; the check below shows that it finds the main window by
    // itself.
    EXPECT_EQ(Box::ask(Box::Warning, "Halt", "Halt the target?", "", Box::Yes, Box::No), Box::No);
    EXPECT_TRUE(updatesWhileAsking);
    EXPECT_EQ(parent, &window);
    EXPECT_FALSE(window.updatesEnabled()) << "frozen again afterwards";
}

TEST(MessageBox, AFixedSizeBoxOverTheGivenParentWithTheKindsShield)
{
    Box box("Erase", "Erase?", "", Box::Warning, Box::Ok, 0, 0, nullptr, 0, nullptr);
    EXPECT_TRUE(box.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowTitleHint);
    // The shield's colour names the kind; its corners stay clear.
    const struct {
        int kind;
        QRgb colour;
    } kinds[] = {{Box::Information, qRgb(0x2a, 0x6f, 0xdb)}, {Box::Warning, qRgb(0xf2, 0xc0, 0x1e)},
                 {Box::Critical, qRgb(0xd6, 0x2b, 0x2b)}, {Box::Success, qRgb(0x2e, 0xa0, 0x43)}};
    // One box changes its kind four times, so each `setKind` must replace the icon of the one
    // before.
    for (const auto &k : kinds) {
        box.setKind(k.kind);
        const QImage icon = box.headerLabel()->icon().toImage();
        // Asserted before any pixel is read, because (6, 10) and (0, 31) must lie inside the
        // image.
        ASSERT_EQ(icon.size(), QSize(32, 32)) << k.kind;
        // Building a QColor from the pixel ignores its alpha, so the colour compares equal to the
        // opaque `qRgb` value.
        EXPECT_EQ(QColor(icon.pixel(6, 10)).rgb(), k.colour) << k.kind;
        // Pixel (0, 31) is the bottom left corner of the 32 by 32 icon, outside the shield's
        // outline.
        EXPECT_EQ(qAlpha(icon.pixel(0, 31)), 0) << k.kind;
    }

    QWidget owner;
    owner.show();
    QWidget *parent = nullptr;
    QTimer::singleShot(20, [&] {
        auto *shown = qobject_cast<Box *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        parent = shown->parentWidget();
        QTest::mouseClick(shown->buttonAt(0), Qt::LeftButton);
    });
    // This overload takes the parent explicitly, and a plain QWidget will do; it need not be a
    // main window.
    EXPECT_EQ(Box::ask(Box::Question, &owner, "Halt", "Halt the target?", "", Box::Yes, Box::No), Box::Yes);
    EXPECT_EQ(parent, &owner);
}

TEST(MessageBox, ButtonWithFlag)
{
    // The first argument is 0x801: the flag 0x800 matches and is removed, which leaves button 1.
    EXPECT_EQ(Box::buttonWithFlag(1 | 0x800, 2, 0, 0x800), 1);
    // No argument carries 0x1000, so the answer is 0, the same value that stands for an absent
    // button.
    EXPECT_EQ(Box::buttonWithFlag(1 | 0x800, 2, 0, 0x1000), 0);
    // The second and third both carry the flag; arguments are searched in order, so 2 is returned
    // and not 3.
    EXPECT_EQ(Box::buttonWithFlag(1, 2 | 0x1000, 3 | 0x1000, 0x1000), 2) << "the first one";
}

TEST(MessageBox, AskAnswersFromTheSettingOrShowsTheBox)
{
    Setting s;
    s.value.setValue(true);
    // No action is queued here: if the box did appear, nothing would answer it. The true setting
    // meets AnswerWhenTrue on Yes, so Yes comes back at once.
    EXPECT_EQ(Box::ask(Box::Question, "Erase", "", "Erase?", Box::Yes | Box::AnswerWhenTrue, Box::No, 0, &s.value),
              Box::Yes) << "answered without showing";
    // The mirrored case: false meets AnswerWhenFalse on No.
    s.value.setValue(false);
    EXPECT_EQ(Box::ask(Box::Question, "Erase", "", "Erase?", Box::Yes, Box::No | Box::AnswerWhenFalse, 0, &s.value),
              Box::No);

    // Setting false but only an answer-when-true button: the box is shown; unticking the box stores
    // "do not show", which for an answer-when-true button is true.
    s.value.setValue(false);
    QTimer::singleShot(20, [] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->showAgainBox(), nullptr);
        // Ticked although the setting is false: for an answer-when-true button the tick is the
        // opposite of the setting.
        EXPECT_TRUE(box->showAgainBox()->isChecked());
        EXPECT_EQ(box->showAgainBox()->parentWidget(), box->optionsFrame(false)) << "in the second button frame";
        EXPECT_NE(box->optionsFrame(false), box->buttonAt(0)->parentWidget());
        // Unticking stores the opposite of the box's state, so the setting turns from false to
        // true and the next such question would be answered with Yes directly.
        box->showAgainBox()->setChecked(false);
        QTest::mouseClick(box->buttonAt(0), Qt::LeftButton);
    });
    EXPECT_EQ(Box::ask(Box::Question, "Erase", "", "Erase?", Box::Yes | Box::AnswerWhenTrue, Box::No, 0, &s.value),
              Box::Yes);
    EXPECT_TRUE(s.value.boolValue());

    // Answer-when-false button: the ticked box stores its own state.
    s.value.setValue(true);
    QTimer::singleShot(20, [] {
        auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->showAgainBox()->setChecked(false);
        QTest::mouseClick(box->buttonAt(1), Qt::LeftButton);
    });
    EXPECT_EQ(Box::ask(Box::Question, "Erase", "", "Erase?", Box::Yes, Box::No | Box::AnswerWhenFalse, 0, &s.value),
              Box::No);
    // The unticked state is stored as it is. With false in the setting the same question would now
    // be answered No without a box, as in the second call above.
    EXPECT_FALSE(s.value.boolValue());
}

TEST(MessageBox, ALinkInTheMessageOpensThroughTheMainWindow)
{
    Box box("Update", "", "See <a href=\"https://example.org/notes\">the notes</a>.", Box::Information, Box::Ok, 0,
            0, nullptr, 0, nullptr);
    // Emitted while no main window exists: this must do nothing, and do so without failing.
    emit box.messageLabel()->linkActivated("https://example.org/notes");
    BrowserWindow window;
    emit box.messageLabel()->linkActivated("https://example.org/notes");
    // Exactly one address, although the signal was sent twice: the window is looked up at each
    // click, and the first click is not kept for later.
    EXPECT_EQ(window.shown, QStringList{"https://example.org/notes"}) << "no main window: nothing to hand the link to";
}

#include "MessageBoxTest.moc"
