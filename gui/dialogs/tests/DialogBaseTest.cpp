// The dialog base: button row and result codes, remembered geometry, caption, extension sizes,
// and the disclosure toggle with its panel.
#include <base/core/ProductInformation.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/dialogs/CorvelDialog.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/icons/BuiltinIcons.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/dialogs/PageDialog.h>
#include <gui/dialogs/TextCodecDialog.h>
#include <gui/q3/Q3HBoxLayout.h>
#include <gui/q3/Q3VBoxLayout.h>
#include <gui/dialogs/WidgetInitializer.h>
#include <gui/frames/CorvelFrame.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/q3/Q3WidgetStack.h>
#include <gui/labels/TitleLabel.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/PropertyType.h>

#include <QGuiApplication>
#include <functional>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <WindowScreenshot.h>

namespace {

// The GUI definition's captions, read through the builder while it lives.
struct Captions {
    GUIBuilder builder{nullptr};
    Captions() { builder.strings().insert("Select Device.caption", "Select a Device"); }
};

// Clicks a button once the dialog's own event loop runs.
void clickLater(QPushButton *button)
{
    // The button is also the timer's context object, so the click is dropped if the button is
    // destroyed first. It has to be queued before exec(), which does not return until the dialog
    // ends.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// The rectangle around all screens of the virtual desktop, not just the primary one. The centring
// and clipping tests derive their expected numbers from it.
QRect screen()
{
    return QGuiApplication::primaryScreen()->virtualGeometry();
}

} // namespace

// Each button argument packs a kind in its low byte and flags above it. The lookups take the kind
// alone, and exec() returns that kind unless a flag makes the button accept or reject.
TEST(DialogBase, ButtonRowCaptionsLookupsAndResultCodes)
{
    CorvelDialog dialog(nullptr, "wizard", true, nullptr, QSize());
    dialog.setHeader("Choose a board");
    dialog.mainFrame()->setMinimumSize(300, 80);
    // Prev is kind 21, Next 22 and Cancel 2, the numbers used by the lookups and results below.
    dialog.addButtons(CorvelDialog::Prev, CorvelDialog::Next | CorvelDialog::DefaultButton,
                      CorvelDialog::Cancel | CorvelDialog::EscapeButton | CorvelDialog::RejectButton);
    ASSERT_EQ(dialog.buttonCount(), 3);
    EXPECT_EQ(dialog.buttonAt(0)->text(), "< &Prev");
    EXPECT_EQ(dialog.buttonAt(1)->text(), "&Next >");
    // Object names count from 1 while indexes count from 0, so index 2 is "button3".
    EXPECT_EQ(dialog.buttonAt(2)->objectName(), "button3");
    EXPECT_EQ(dialog.button(22), dialog.buttonAt(1));
    EXPECT_EQ(dialog.buttonIndex(22), 1);
    EXPECT_EQ(dialog.button(1), nullptr) << "OK is not in the row";
    EXPECT_EQ(dialog.buttonIndex(1), -1);
    // The packed argument comes apart again: the kind without its flags here, and the flags
    // without the kind on the next line.
    EXPECT_EQ(dialog.buttonId(2), CorvelDialog::Cancel);
    EXPECT_EQ(dialog.buttonFlags(2), CorvelDialog::EscapeButton | CorvelDialog::RejectButton);
    EXPECT_EQ(dialog.defaultButtonIndex(), 1);
    EXPECT_TRUE(dialog.buttonAt(1)->isDefault());
    ASSERT_EQ(dialog.escapeButtonIndex(), 2);
    EXPECT_EQ(dialog.escapeButton(), dialog.buttonAt(2));
    EXPECT_NE(dialog.headerLabel(), nullptr);
    // The areas stack in the order they were asked for: header at 0, button row at 2, which leaves
    // 1 for the main frame requested between them.
    EXPECT_EQ(dialog.mainLayout()->indexOf(dialog.headerFrame()), 0) << "the header came first";
    EXPECT_EQ(dialog.mainLayout()->indexOf(dialog.buttonFrame(false)), 2);

    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveWindowScreenshot(&dialog);
    // One dialog is run several times in a row. Each exec() needs its own queued click, or it
    // would wait without end.
    clickLater(dialog.buttonAt(1));
    EXPECT_EQ(dialog.exec(), 22) << "a plain button ends the dialog with its code";
    clickLater(dialog.buttonAt(0));
    EXPECT_EQ(dialog.exec(), 21);
    // This Cancel carries the reject flag, so the result is QDialog::Rejected (0) and not its
    // kind, 2.
    clickLater(dialog.buttonAt(2));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected) << "a rejecting button rejects";

    // The slot is reached from a timer instead of a button's click, so no button of the row is the
    // sender. The dialog still has to end, with 0.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.buttonClicked(); });
    EXPECT_EQ(dialog.exec(), 0) << "a sender outside the row";
}

TEST(DialogBase, ButtonArgumentsFlagsAndFallbacks)
{
    {
        CorvelDialog dialog(nullptr, nullptr, true, nullptr, QSize());
        // 0x0101 is kind 1 (OK) with the default flag 0x100, and 0x0202 is kind 2 (Cancel) with
        // the escape flag 0x200. The zeros add no button, so the row has two.
        dialog.addButtons(0x0101, 0x0202, 0, 0);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ASSERT_EQ(dialog.buttonCount(), 2);
        EXPECT_EQ(dialog.buttonAt(0)->text(), "OK");
        EXPECT_EQ(dialog.buttonAt(1)->text(), "Cancel");
        EXPECT_TRUE(dialog.buttonAt(0)->isDefault());
        // Qt reports a focus widget for the application once one of its windows is active, so this
        // check depends on the dialog having been shown and exposed.
        EXPECT_EQ(QApplication::focusWidget(), dialog.buttonAt(0)) << "the default button takes the focus";
        EXPECT_EQ(dialog.escapeButtonIndex(), 1);
        EXPECT_TRUE(dialog.buttonAt(1)->autoDefault());
        EXPECT_EQ(dialog.buttonAt(1)->focusPolicy(), Qt::StrongFocus);
        ASSERT_NE(dialog.buttonFrame(false)->sizeGrip(), nullptr) << "the row has a size grip";
        EXPECT_EQ(dialog.buttonFrame(false)->sizeGrip()->geometry().bottomRight(),
                  dialog.buttonFrame(false)->rect().bottomRight());
        // Without an accept or reject flag the kind itself comes back, so this Cancel gives 2,
        // where the rejecting one in the test above gave 0.
        clickLater(dialog.buttonAt(1));
        EXPECT_EQ(dialog.exec(), CorvelDialog::Cancel);
        clickLater(dialog.buttonAt(0));
        EXPECT_EQ(dialog.exec(), CorvelDialog::Ok);
    }
    // The three arguments of addButtons and the captions they should produce, in row order. The
    // length of the caption list also fixes how many buttons there are.
    struct Case {
        int b0, b1, b2;
        QStringList captions;
    } cases[] = {
        {0, 2, 0, {"OK"}},                      // a second button without a first: one OK
        {1, 0, 3, {"OK"}},                      // a third without a second
        {40, 0x4128, 0, {"OK", "OK"}},          // kinds past the table are OK buttons
        {3, 4, 26, {"&Yes", "&No", ""}},        // the last kinds have no caption
        {0, 0, 0, {"OK"}},
    };
    // A new dialog for each case, so that no buttons of an earlier case are counted. The row ends
    // at the first zero: {1, 0, 3} gives one button and the 3 is dropped.
    for (const Case &c : cases) {
        CorvelDialog dialog(nullptr, nullptr, true, nullptr, QSize());
        dialog.addButtons(c.b0, c.b1, c.b2);
        QStringList captions;
        for (int i = 0; i < dialog.buttonCount(); ++i)
            captions << dialog.buttonAt(i)->text();
        EXPECT_EQ(captions, c.captions) << c.b0 << ' ' << c.b1 << ' ' << c.b2;
    }

    // A button that accepts without reporting its kind, and one that reports and then rejects.
    CorvelDialog dialog(nullptr, nullptr, true, nullptr, QSize());
    // OK is kind 1 and QDialog::Accepted is 1 as well, so the result of exec() cannot show whether
    // the kind was reported. The number of finished signals can, which is why it is spied on.
    dialog.addButtons(CorvelDialog::Ok | CorvelDialog::AcceptButton | CorvelDialog::NoButtonClicked |
                          CorvelDialog::NoAutoDefault,
                      CorvelDialog::Discard | CorvelDialog::RejectButton);
    EXPECT_FALSE(dialog.buttonAt(0)->autoDefault());
    QSignalSpy finished(&dialog, &QDialog::finished);
    clickLater(dialog.buttonAt(0));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(finished.count(), 1) << "finished once: the click is not reported as a kind";
    // Empties the spy so that the second click is counted from zero.
    finished.clear();
    // Discard is reported first, with its kind 25, and then rejected. The signal comes twice, and
    // exec() returns the later result, 0.
    clickLater(dialog.buttonAt(1));
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(CorvelDialog::Discard)) << "the kind first, then the rejection";
}

TEST(DialogBase, HeaderIsLargeAndNotBold)
{
    QFont small = QApplication::font();
    // The header's size is derived from the application font, so the font is fixed before the
    // dialog is built. An application font of 10 points gives a header of 19.
    small.setPointSize(10);
    QApplication::setFont(small);
    CorvelDialog dialog(nullptr, nullptr, true, nullptr, QSize());
    dialog.setHeader("Set up the page");
    ASSERT_NE(dialog.headerLabel(), nullptr);
    EXPECT_EQ(dialog.headerLabel()->font().pointSize(), 19);
    EXPECT_FALSE(dialog.headerLabel()->font().bold());
    EXPECT_NE(dynamic_cast<Q3HBoxLayout *>(dialog.headerLabel()->parentWidget()->layout()), nullptr);
    // Room for the large text is reserved as 2.6 times its pixel size, cut to a whole number: 20
    // pixels need at least 52.
    EXPECT_GE(dialog.headerLabel()->minimumHeight(), int(QFontInfo(dialog.headerLabel()->font()).pixelSize() * 2.6));
    QApplication::setFont(QFont());

    TextIconLabel panes(nullptr, nullptr);
    // The size of a label with nothing in it is the reference. Icons and bold text widen the hint
    // too, so getting the same size back after clear() shows that they are gone, which text()
    // alone could not tell.
    const QSize empty = panes.sizeHint();
    QPixmap icon(16, 16);
    icon.fill(Qt::blue);
    for (int i : {0, 7, 19}) {
        panes.setText(i, "connected");
        panes.setIcon(i, icon);
        panes.setBold(i, true);
    }
    EXPECT_NE(panes.sizeHint(), empty);
    panes.clear();
    for (int i = 0; i < TextIconLabel::Slots; ++i)
        EXPECT_TRUE(panes.text(i).isEmpty()) << i;
    EXPECT_EQ(panes.sizeHint(), empty) << "no icon or bold text is left either";
}

TEST(DialogBase, AcceptingButtonAndCaptionCodes)
{
    CorvelDialog dialog(nullptr, nullptr, true, nullptr, QSize());
    dialog.addButtons(CorvelDialog::Ok | CorvelDialog::AcceptButton);
    EXPECT_EQ(dialog.buttonCount(), 1);
    // Slots without a button must not be found through kind 0, or a lookup for "no button" would
    // return a position past the end of the row.
    EXPECT_EQ(dialog.buttonIndex(0), -1) << "unused slots never match";
    EXPECT_EQ(dialog.escapeButtonIndex(), -1);
    EXPECT_EQ(dialog.escapeButton(), nullptr);
    clickLater(dialog.buttonAt(0));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    // Kinds and their captions, including the numbers that have none: 26, 27 and 0 give an empty
    // string and not a fallback such as "OK".
    const std::pair<int, const char *> captions[] = {
        {1, "OK"}, {2, "Cancel"}, {8, "Yes to &All"}, {9, "N&o to All"}, {18, "C&lose"}, {25, "&Discard"},
        {26, ""}, {27, ""}, {0, ""}};
    for (const auto &c : captions)
        EXPECT_EQ(CorvelDialog::buttonCaption(c.first), QString::fromLatin1(c.second)) << c.first;
}

TEST(DialogBase, CaptionFromStringsOrBrandingName)
{
    // The strings have to exist before the dialogs, whose constructor looks the caption up.
    Captions strings;
    // The part of the name before the colon forms the key: "Select Device:second" looks up "Select
    // Device.caption", so several dialogs can share a caption and still have names of their own.
    CorvelDialog named(nullptr, "Select Device:second", false, nullptr, QSize());
    EXPECT_EQ(named.windowTitle(), "Select a Device");
    CorvelDialog unknown(nullptr, "Unknown Dialog", false, nullptr, QSize());
    EXPECT_EQ(unknown.windowTitle(), QString::fromLatin1(corvelBrandingName()));
    named.setCaption("Other");
    EXPECT_EQ(named.windowTitle(), "Other");
    // An empty caption falls back to the branding name. It does not bring back the caption that
    // the strings gave at construction.
    named.setCaption(QString());
    EXPECT_EQ(named.windowTitle(), QString::fromLatin1(corvelBrandingName()));
}

// The rectangle is stored as "x,y,width,height" under the dialog's setting name. Accepting or
// rejecting writes it, and the next dialog with the same setting name takes it over.
TEST(DialogBase, GeometrySavedOnCloseAndRestored)
{
    MemoryEnvironmentStore store;
    const QString key = "Environment/Board Dialog/Geometry";
    {
        CorvelDialog dialog(nullptr, "board", true, "Board Dialog", QSize(300, 200));
        const QRect s = screen();
        // The default size is centred by halving the difference: on a desktop of 1920 by 1080, 300
        // by 200 lands at (810, 440).
        EXPECT_EQ(dialog.geometry(), QRect((s.width() - 300) / 2, (s.height() - 200) / 2, 300, 200))
            << "no saved rectangle: centred";
        // A size other than the default, so that a restored dialog can be told from one that fell
        // back to 300 by 200.
        dialog.setGeometry(40, 50, 320, 210);
        dialog.addButtons(CorvelDialog::Ok | CorvelDialog::AcceptButton, CorvelDialog::Cancel);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_FALSE(store.values.contains(key)) << "nothing is saved before closing";
        // This Cancel has no reject flag, so the dialog ends with kind 2 and the store stays
        // untouched. The OK button after it accepts, and that writes the rectangle.
        clickLater(dialog.buttonAt(1));
        EXPECT_EQ(dialog.exec(), 2);
        EXPECT_FALSE(store.values.contains(key)) << "a plain button neither accepts nor rejects";
        clickLater(dialog.buttonAt(0));
        dialog.exec();
        // The position is read back from the dialog because the window manager may have moved it.
        // The size is expected literally.
        EXPECT_EQ(store.values.value(key), QString("%1,%2,320,210").arg(dialog.geometry().x()).arg(dialog.geometry().y()));
    }
    CorvelDialog again(nullptr, "board", true, "Board Dialog", QSize(300, 200));
    EXPECT_EQ(again.size(), QSize(320, 210));
    again.reject();
    EXPECT_TRUE(store.values.contains(key));

    CorvelDialog unsaved(nullptr, "other", true, "Other Dialog", QSize(300, 200));
    // Rejecting a dialog that was never shown saves as well. section(',', 2) skips x and y and
    // keeps the rest, here the default size "300,200".
    unsaved.reject();
    EXPECT_EQ(store.values.value("Environment/Other Dialog/Geometry").section(',', 2), "300,200");
}

TEST(DialogBase, DefaultSizeInCharactersAndMainWindowIcon)
{
    MemoryEnvironmentStore store;
    QMainWindow window;
    QPixmap pm(16, 16);
    pm.fill(Qt::red);
    window.setWindowIcon(QIcon(pm));
    // The whole number in place of a QSize is a width in average characters, and the height
    // follows from the golden ratio. At 7 pixels a character, 60 gives 420 by 259. The dialog has
    // no parent, so the icon can only come from the main window.
    CorvelDialog dialog(nullptr, "wide", true, "Wide", 60);
    const int width = int(QFontMetricsF(dialog.font()).averageCharWidth() * 60);
    EXPECT_EQ(dialog.size(), QSize(width, int(width / 1.618)));
    EXPECT_FALSE(dialog.windowIcon().isNull()) << "the main window's icon";
}

TEST(DialogBase, SavedRectangleIsClippedToTheScreen)
{
    MemoryEnvironmentStore store;
    const QRect s = screen();
    struct Case {
        const char *what;
        QRect saved;
        QSize size;
        // The expected size tells the cases apart: cut at the edge, or kept whole when nothing of
        // the rectangle is on the screen.
        QPoint topLeft; // (-1, -1): not checked
    } cases[] = {
        {"inside", QRect(10, 20, 200, 100), QSize(200, 100), QPoint(10, 20)},
        {"past the right edge", QRect(s.right() - 99, 20, 200, 100), QSize(100, 100), QPoint(s.right() - 99, 20)},
        {"wholly off screen", QRect(s.right() + 500, 20, 250, 120), QSize(250, 120), QPoint(-1, -1)},
    };
    // The store is filled before the dialog is built, because the constructor is what reads the
    // saved rectangle.
    for (const Case &c : cases) {
        store.values.insert("Environment/Clip/Geometry", QString("%1,%2,%3,%4")
                                                             .arg(c.saved.x()).arg(c.saved.y())
                                                             .arg(c.saved.width()).arg(c.saved.height()));
        CorvelDialog dialog(nullptr, "clip", false, "Clip", QSize(300, 200));
        EXPECT_EQ(dialog.size(), c.size) << c.what;
        if (c.topLeft != QPoint(-1, -1))
            EXPECT_EQ(dialog.pos(), c.topLeft) << c.what;
        else
            EXPECT_NE(dialog.pos(), c.saved.topLeft()) << c.what << ": only resized";
    }
}

TEST(DialogBase, EmptyOrMalformedSavedGeometryGivesTheDefaultSize)
{
    MemoryEnvironmentStore store;
    // An empty size, a missing field and fields that are no numbers. Each makes the whole entry
    // unusable, so not even the readable position or width in it is taken over.
    for (const char *saved : {"10,20,0,0", "10,20,300", "a,b,c,d"}) {
        store.values.insert("Environment/Odd/Geometry", saved);
        CorvelDialog dialog(nullptr, "odd", false, "Odd", QSize(310, 190));
        EXPECT_EQ(dialog.size(), QSize(310, 190)) << saved;
    }
    QWidget parent;
    parent.resize(1000, 800);
    // No setting name is given, so nothing can be restored. The expected corner in the parent of
    // 1000 by 800 is ((1000 - 400) / 2, (800 - 300) / 2) = (300, 250).
    CorvelDialog unsaved(&parent, "plain", false, nullptr, QSize(400, 300));
    EXPECT_EQ(CorvelDialog::centredRect(&parent, QSize(400, 300)), QRect(300, 250, 400, 300));
    EXPECT_EQ(unsaved.size(), QSize(400, 300)) << "a dialog without a setting still takes its default size";
}

TEST(DialogBase, CentredRectUsesOnlyTheParentSize)
{
    QWidget parent;
    parent.setGeometry(500, 400, 401, 301);
    // The parent's position of (500, 400) does not enter the result: (401 - 100) / 2 = 150 and
    // (301 - 50) / 2 = 125, both rounded down.
    EXPECT_EQ(CorvelDialog::centredRect(&parent, QSize(100, 50)), QRect(150, 125, 100, 50));
    // A size larger than the parent gives a negative corner. (401 - 500) / 2 is -99 / 2, which
    // integer division cuts towards zero to -49.
    EXPECT_EQ(CorvelDialog::centredRect(&parent, QSize(500, 400)), QRect(-49, -49, 500, 400)) << "truncating";
}

// The family's dialogs that hold nothing of their own end in the base's destruction as well.
TEST(DialogBase, OverrideCursorIsPutBackOnDestruction)
{
    const std::function<CorvelDialog *()> makers[] = {
        [] { return new CorvelDialog(nullptr, nullptr, true, nullptr, QSize()); },
        [] { return new TextCodecDialog(nullptr, "codec", true, nullptr, QSize(300, 200)); },
    };
    for (const auto &make : makers) {
        // Building a dialog takes the wait cursor away, so that the user gets a normal pointer in
        // it, and destroying the dialog brings it back. The cursor therefore has to be set before
        // the dialog is made.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        CorvelDialog *dialog = make();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        delete dialog;
        // The shape is read through this pointer on the next line, so a missing cursor has to stop
        // the test here.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Takes the cursor off Qt's stack again. Left there, it would make the null check of the
        // next round depend on this one.
        QApplication::restoreOverrideCursor();
    }
}

TEST(DialogBase, SizesWithoutExtensionGoToTheConcealedSlot)
{
    CorvelDialog dialog(nullptr, nullptr, false, nullptr, QSize());
    dialog.resize(260, 140);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Slot 1 holds the size while concealed and slot 0 the size while revealed. QSize(-1, -1)
    // marks a slot that has not been filled yet.
    EXPECT_EQ(dialog.rememberedSize(1), QSize(260, 140));
    EXPECT_EQ(dialog.rememberedSize(0), QSize(-1, -1));
    dialog.toggleExtension();
    EXPECT_EQ(dialog.minimumSize(), QSize(0, 0)) << "no size is fixed without an extension";
}

// The dialog keeps one size for each state of its extension. A resize fills the slot of the
// current state, and a toggle applies the slot of the state it enters, if that slot has been
// filled.
TEST(DialogBase, ExtensionRemembersTheSizeOfEachState)
{
    CorvelDialog dialog(nullptr, "find", false, nullptr, QSize());
    auto *content = new QVBoxLayout(dialog.mainFrame());
    content->addWidget(new QLabel("Find what:"));
    DisclosurePanel *panel = dialog.extensionPanel();
    EXPECT_EQ(dialog.extensionPanel(), panel) << "made once";
    // The dialog creates the panel, but it is up to the caller to place it in a layout.
    content->addWidget(panel);
    panel->extensionLayout()->addWidget(new QLabel("Match case"));
    panel->disclosureWidget()->setText("&Options");
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Gives the event loop time to deliver the resize, which is what the remembered size is taken
    // from.
    QTest::qWait(20);
    EXPECT_EQ(dialog.rememberedSize(1), QSize(300, 200));
    EXPECT_EQ(dialog.rememberedSize(0), QSize(-1, -1));

    // Slot 0 is still empty at this point, so no size can be forced and the maximum stays at Qt's
    // upper limit.
    panel->reveal();
    EXPECT_EQ(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "first reveal: the layout decides";
    // Stands in for the user resizing the revealed dialog. The size differs from the concealed one
    // in both directions, so the two slots cannot be mixed up below.
    dialog.resize(340, 260);
    QTest::qWait(20);
    EXPECT_EQ(dialog.rememberedSize(0), QSize(340, 260));
    saveWindowScreenshot(&dialog, "revealed");
    panel->conceal();
    EXPECT_EQ(dialog.size(), QSize(300, 200)) << "the concealed size comes back";
    panel->reveal();
    EXPECT_EQ(dialog.size(), QSize(340, 260));
    // Equal minimum and maximum sizes are how a widget is fixed in Qt. It happens here because
    // this second reveal found a remembered size.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "and is fixed";
}

TEST(Disclosure, FormsSetTheLabelSideAndTheTitleScale)
{
    QWidget window;
    const int points = window.font().pointSize();
    // One row for each way of constructing a toggle or a panel. A leading number puts the button
    // first, its absence puts the label first, and a trailing factor scales the label's font: with
    // 2.0 a window font of 10 points gives 20.
    struct {
        DisclosureWidget *toggle;
        bool labelFirst;
        int points;
    } forms[] = {{new DisclosureWidget(&window, nullptr), true, points},
                 {new DisclosureWidget(QStringLiteral("&Options"), &window, nullptr, 2.0), true, 2 * points},
                 {new DisclosureWidget(0, &window, nullptr), false, points},
                 {new DisclosureWidget(0, QStringLiteral("Advanced"), &window, nullptr, 2.0), false, 2 * points},
                 {(new DisclosurePanel(0, QStringLiteral("More"), &window, nullptr, 2.0))->disclosureWidget(), false,
                  2 * points},
                 {(new DisclosurePanel(QStringLiteral("More"), &window, nullptr))->disclosureWidget(), true, points}};
    for (const auto &f : forms) {
        auto *row = static_cast<QBoxLayout *>(f.toggle->layout());
        // The first item of the row is the leftmost widget in a left-to-right layout, so it shows
        // which side the label is on.
        EXPECT_EQ(row->itemAt(0)->widget(), f.labelFirst ? static_cast<QWidget *>(f.toggle->label()) : f.toggle->button());
        EXPECT_EQ(f.toggle->label()->font().pointSize(), f.points);
        EXPECT_TRUE(f.toggle->isConcealed());
        EXPECT_TRUE(f.toggle->button()->testAttribute(Qt::WA_NoSystemBackground));
    }
}

TEST(Disclosure, AddedWidgetsFollowTheState)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *toggle = new DisclosureWidget(QStringLiteral("&Options"), &window, "options");
    auto *extra = new QLabel("Whole words");
    layout->addWidget(toggle);
    layout->addWidget(extra);
    // The extra label is shown together with the window and does not belong to the toggle yet. Its
    // disappearance below is therefore the work of addWidget().
    showAndWait(window, QSize(240, 80));
    EXPECT_TRUE(toggle->isConcealed());
    QSignalSpy revealed(toggle, &DisclosureWidget::revealed);
    QSignalSpy concealed(toggle, &DisclosureWidget::concealed);

    toggle->addWidget(extra);
    EXPECT_FALSE(extra->isVisible()) << "hidden at once while concealed";
    // A null widget must be ignored, since the toggles that follow go through the list of added
    // widgets.
    toggle->addWidget(nullptr);
    toggle->reveal();
    EXPECT_TRUE(extra->isVisible());
    EXPECT_FALSE(toggle->label()->isSecondTextShown());
    EXPECT_EQ(revealed.count(), 1);
    // Hidden by hand while the toggle is revealed. Had the second addWidget() applied the state
    // again, the label would be visible afterwards.
    extra->hide();
    toggle->addWidget(extra);
    EXPECT_FALSE(extra->isVisible()) << "adding twice does nothing";
    // A full cycle sets the visibility of the added widgets again, which overrides the hide() by
    // hand.
    toggle->conceal();
    toggle->reveal();
    EXPECT_TRUE(extra->isVisible());

    toggle->setConcealed(true);
    EXPECT_TRUE(toggle->isConcealed());
    EXPECT_TRUE(toggle->label()->isSecondTextShown());
    // One signal from conceal() and one from setConcealed(true). The state at construction is not
    // counted, because the spy was attached later.
    EXPECT_EQ(concealed.count(), 2);

    QTest::mouseClick(toggle, Qt::RightButton);
    EXPECT_TRUE(toggle->isConcealed()) << "only the left button toggles";
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle->isConcealed());
    // Pinning keeps the button on view without the mouse over the toggle, so it can take the
    // click.
    toggle->setPinned(true);
    QTest::mouseClick(toggle->button(), Qt::LeftButton);
    EXPECT_TRUE(toggle->isConcealed());
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(toggle->isConcealed()) << "the mnemonic toggles";
    // The label's mnemonic comes from its text, so the shortcut moves from Alt+O to Alt+M. The old
    // key has to go dead, or it would toggle as well.
    toggle->setText("&More");
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_FALSE(toggle->isConcealed()) << "a new text drops the old mnemonic";
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(toggle->isConcealed());
    saveWindowScreenshot(&window);
}

namespace {
// A toggle whose owner adds to revealing and concealing, as the find dialogs' option panels do.
struct CountingToggle : DisclosureWidget {
    using DisclosureWidget::DisclosureWidget;
    // The overrides count and then call the base, which does the actual work. Without that call
    // the state would not change and the next toggle would go the same way again.
    int reveals = 0;
    int conceals = 0;
    void reveal() override
    {
        ++reveals;
        DisclosureWidget::reveal();
    }
    void conceal() override
    {
        ++conceals;
        DisclosureWidget::conceal();
    }
};
} // namespace

TEST(Disclosure, EveryWayOfTogglingRunsTheOverridableSteps)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *toggle = new CountingToggle(QStringLiteral("&Options"), &window, "options");
    layout->addWidget(toggle);
    toggle->setPinned(true);
    showAndWait(window, QSize(240, 40));
    // Counting starts here, so that a conceal() during the set-up does not enter the numbers
    // below.
    toggle->conceals = 0;

    // The toggle starts concealed, and each step turns the state round. The counters therefore
    // rise in turn: revealed by the button, concealed by the line, revealed by the mnemonic,
    // concealed by setConcealed().
    QTest::mouseClick(toggle->button(), Qt::LeftButton);
    EXPECT_EQ(toggle->reveals, 1) << "the button";
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->conceals, 1) << "a click on the line";
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(toggle->reveals, 2) << "the mnemonic";
    toggle->setConcealed(true);
    EXPECT_EQ(toggle->conceals, 2);

    MemoryEnvironmentStore store;
    PropertyClass cls("Environment/Find/Options Shown", PropertyType::Boolean, "(Internal)", "(Internal)", "", "",
                      QString(), 0);
    EnvironmentPropertyValue value(&cls, 1);
    value.setValue(true);
    // The toggle is concealed and the setting is true, so binding it has to reveal, and it must do
    // so through the virtual method like the other ways.
    toggle->setPropertyValue(&value);
    EXPECT_EQ(toggle->reveals, 3) << "a bound setting";
}

TEST(Disclosure, ToolTipSaysWhatAClickDoes)
{
    DisclosureWidget toggle(nullptr, nullptr);
    toggle.setRevealTooltip("Show options");
    toggle.setConcealTooltip("Hide options");
    // The tip names what the next click will do, not the current state: a concealed toggle offers
    // to show, a revealed one to hide.
    EXPECT_EQ(toggle.button()->toolTip(), "Show options");
    toggle.toggle();
    EXPECT_EQ(toggle.button()->toolTip(), "Hide options");

    EXPECT_GE(toggle.minimumHeight(), 22);
    EXPECT_EQ(toggle.button()->iconSize(), QSize(16, 16)) << "the built-in plus and minus at their drawn size";
    EXPECT_EQ(toggle.button()->objectName(), "disclosure-no-background");
    // Two sizes and two colours, so that both the icon size and a sampled pixel tell which of the
    // two icons is in use.
    QPixmap open(12, 9), shut(7, 11);
    open.fill(Qt::blue);
    shut.fill(Qt::green);
    toggle.setIcons(QIcon(open), QIcon(shut));
    EXPECT_EQ(toggle.button()->iconSize(), QSize(12, 9)) << "revealed: the revealed icon's size";
    toggle.conceal();
    // After concealing, the second icon is expected, and a pixel well inside it shows its green.
    EXPECT_EQ(toggle.button()->icon().pixmap(7, 11).toImage().pixelColor(3, 3), QColor(Qt::green));
    // Pinned first, so that the last check can show that setDefaultIcons() also takes the pin
    // away.
    toggle.setPinned(true);
    toggle.setDefaultIcons();
    // Equal cache keys mean that both are the same shared icon, which is stricter than comparing
    // pictures that look alike.
    EXPECT_EQ(toggle.button()->icon().cacheKey(), disclosureIcon(false).cacheKey()) << "the built-in plus while concealed";
    EXPECT_EQ(toggle.button()->iconSize(), QSize(16, 16));
    EXPECT_FALSE(toggle.isPinned());
}

// The built-in pictures take the icon variant, whatever the palette: dark ink in the light variant
// even on a dark palette, light ink in the dark variant.
TEST(Disclosure, DefaultIconsFollowTheIconVariant)
{
    // Measures how light the centre pixel of the 16 by 16 picture is, on a scale from 0 to 255.
    // The strokes of both the plus and the minus cross there, so one point serves for either.
    auto ink = [](const QIcon &icon) {
        const QImage image = icon.pixmap(16, 16).toImage();
        EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(16, 16)}));
        return QColor(image.pixel(8, 8)).lightness();
    };
    const QPalette kept = QApplication::palette();
    QPalette dark = kept;
    // White text is what an icon drawn from the palette would pick up. With it, dark ink in the
    // first check can only come from the icon variant.
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    // The variant and the palette belong to the whole application, so both are kept here and put
    // back at the end for the tests that follow.
    const bool wasDark = darkIcons();
    setDarkIcons(false);
    DisclosureWidget light(nullptr, nullptr, 1.0);
    EXPECT_LT(ink(light.button()->icon()), 80) << "light variant";
    // Set before the widget is built, since the widget chooses its icons at construction.
    setDarkIcons(true);
    DisclosureWidget night(nullptr, nullptr, 1.0);
    night.reveal();
    EXPECT_GT(ink(night.button()->icon()), 200) << "dark variant";
    setDarkIcons(wasDark);
    QApplication::setPalette(kept);
}

TEST(Disclosure, StateFollowsABoundSetting)
{
    MemoryEnvironmentStore store;
    PropertyClass cls("Environment/Find/Options Shown", PropertyType::Boolean, "(Internal)", "(Internal)", "", "",
                      QString(), 0);
    EnvironmentPropertyValue value(&cls, 1);
    value.setValue(true);
    DisclosureWidget toggle(0, nullptr, nullptr);
    // Binding applies the stored value at once: true reveals a toggle that started out concealed.
    toggle.setPropertyValue(&value);
    EXPECT_FALSE(toggle.isConcealed());
    value.setValue(false);
    // Handing over the same value a second time applies it again, so the changed content takes
    // effect.
    toggle.setPropertyValue(&value);
    EXPECT_TRUE(toggle.isConcealed()) << "false conceals";
    // The binding works in both directions: the toggle's own change of state is written back,
    // turning the stored false into true.
    toggle.reveal();
    EXPECT_TRUE(value.boolValue()) << "revealing stores true";
    // After unbinding, concealing no longer writes to the value, which keeps the true stored by
    // the reveal before.
    toggle.setPropertyValue(nullptr);
    toggle.conceal();
    EXPECT_TRUE(value.boolValue()) << "unbound";
}

TEST(Disclosure, UnpinnedButtonShowsOnlyUnderTheMouse)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *toggle = new DisclosureWidget(QStringLiteral("Advanced"), &window, nullptr);
    auto *other = new QLabel("elsewhere");
    layout->addWidget(toggle);
    layout->addWidget(other);
    showAndWait(window, QSize(240, 80));
    // The pointer is moved off the toggle first, because its position decides whether an unpinned
    // button stays on view.
    QCursor::setPos(other->mapToGlobal(other->rect().center()));
    toggle->setPinned(false);
    EXPECT_FALSE(toggle->button()->isVisible()) << "an unpinned toggle hides its button";
    // Enter and leave events are sent directly, so the test does not depend on the window system
    // reporting the pointer's moves.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(toggle, &enter);
    EXPECT_TRUE(toggle->button()->isVisible());
    // Going from the toggle onto its own button also makes Qt send a leave event. The pointer's
    // real position has to be looked at, or the button would vanish just as the user reaches for
    // it.
    QCursor::setPos(toggle->button()->mapToGlobal(toggle->button()->rect().center()));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(toggle, &leave);
    EXPECT_TRUE(toggle->button()->isVisible()) << "moving onto the button keeps it";
    QCursor::setPos(other->mapToGlobal(other->rect().center()));
    QApplication::sendEvent(toggle, &leave);
    EXPECT_FALSE(toggle->button()->isVisible());
    toggle->setPinned(true);
    EXPECT_TRUE(toggle->button()->isVisible());
    // The pointer is still over the other label, the position that hid the button a moment ago.
    // Now the pin outweighs it.
    QApplication::sendEvent(toggle, &leave);
    EXPECT_TRUE(toggle->button()->isVisible()) << "pinned";
}

TEST(Disclosure, PanelFrameStyleAndExtension)
{
    DisclosurePanel panel(QStringLiteral("Details"), nullptr, "panel");
    EXPECT_EQ(panel.frameStyle(), 0);
    EXPECT_EQ(panel.disclosureWidget()->label()->text(), "Details");
    EXPECT_NE(dynamic_cast<Q3HBoxLayout *>(panel.layout()), nullptr);
    EXPECT_NE(dynamic_cast<Q3VBoxLayout *>(panel.extensionLayout()), nullptr);
    EXPECT_EQ(panel.extensionLayout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(panel.extensionLayout()->spacing(), 0);
    // A visible frame needs room: the layout's margins follow the line width, so the content is
    // not laid out over the one-pixel border.
    panel.setFrameStyle(QFrame::Box | QFrame::Plain);
    EXPECT_EQ(panel.lineWidth(), 1);
    EXPECT_EQ(panel.layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The extension stays hidden although the panel itself is shown, since a panel starts
    // concealed.
    EXPECT_FALSE(panel.extension()->isVisible());
    panel.reveal();
    EXPECT_TRUE(panel.extension()->isVisible());
    // The role is passed on to both the extension and the toggle, so that the panel does not show
    // patches of another background.
    panel.setBackgroundMode(QPalette::Base);
    EXPECT_EQ(panel.extension()->backgroundRole(), QPalette::Base);
    EXPECT_EQ(panel.disclosureWidget()->backgroundRole(), QPalette::Base);
}

namespace {

// A page that builds itself on first showing and may refuse to be left.
class LazyPage : public QLabel, public WidgetInitializer
{
public:
    using QLabel::QLabel;
    // Counts the calls, so that the test can tell a page built once from one built again on each
    // showing.
    void initialize() override { ++initializations; }
    // The test flips this answer to play a page with wrong values.
    bool mayLeave() override { return leavable; }
    int initializations = 0;
    bool leavable = true;
};

} // namespace

TEST(PageDialog, PageButtonsBesideTheStackAndOneOK)
{
    PageDialog dialog(nullptr, "options", Qt::Horizontal, true, true, nullptr, QSize(520, 320));
    // The pages are created as children of the stack and are then registered under the name that
    // also becomes their button's text.
    auto *general = new LazyPage("General settings", dialog.pageStack());
    auto *fonts = new LazyPage("Fonts", dialog.pageStack());
    dialog.addPage("General", general);
    dialog.addPage("Fonts and Colors", fonts);
    dialog.showPage("General");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveWindowScreenshot(&dialog);

    CorvelFrame *column = dialog.pageButtonFrame();
    EXPECT_EQ(column->objectName(), "environment-options-button-frame");
    EXPECT_EQ(column->palette().color(column->backgroundRole()), QColor(Qt::white));
    // Both frames lie in the same parent, so their geometries can be compared directly. The OK
    // button sits deeper, which is why its position is mapped to the dialog below.
    EXPECT_LT(column->geometry().right(), dialog.pageStack()->geometry().left()) << "buttons on the left";
    EXPECT_LT(dialog.pageButton("General")->y(), dialog.pageButton("Fonts and Colors")->y()) << "in a column";
    // The Qt 3 box layouts of the dialog's areas: pages beside the stack, buttons in a column and a row.
    EXPECT_NE(dynamic_cast<Q3HBoxLayout *>(dialog.mainFrame()->layout()), nullptr);
    EXPECT_NE(dynamic_cast<Q3VBoxLayout *>(column->layout()), nullptr);
    EXPECT_EQ(column->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_NE(dynamic_cast<Q3HBoxLayout *>(dialog.buttonAt(0)->parentWidget()->layout()), nullptr);
    ASSERT_EQ(dialog.buttonCount(), 1);
    QPushButton *ok = dialog.buttonAt(0);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_GT(ok->mapTo(&dialog, QPoint()).x(), dialog.width() / 2) << "at the bottom right";
    EXPECT_GT(ok->mapTo(&dialog, QPoint()).y(), dialog.pageStack()->mapTo(&dialog, QPoint()).y());

    EXPECT_EQ(dialog.pageStack()->visibleWidget(), general);
    EXPECT_EQ(general->initializations, 1);
    // Adding a page must not build it. The count rises with the first showing, here through the
    // click on its button.
    EXPECT_EQ(fonts->initializations, 0) << "a page is initialised when first shown";
    QTest::mouseClick(dialog.pageButton("Fonts and Colors"), Qt::LeftButton);
    EXPECT_EQ(dialog.pageButton("Fonts and Colors")->text(), "Fonts and Colors") << "the button carries the name";
    EXPECT_EQ(dialog.currentPageName(), "Fonts and Colors") << "the button's text finds its page";
    EXPECT_EQ(dialog.pageStack()->visibleWidget(), fonts);
    EXPECT_FALSE(dialog.pageButton("General")->isChecked());
    // Leaves the page and comes back, which would raise its count if each showing initialised it.
    dialog.showPage("General");
    dialog.showPage("Fonts and Colors");
    EXPECT_EQ(fonts->initializations, 1) << "only once";

    // A page that refuses keeps the dialog on it, for page switches, OK and Cancel alike.
    fonts->leavable = false;
    // The click would normally check the button of the page asked for. After a refusal that has to
    // be undone, or the buttons would point to a page that is not on view.
    QTest::mouseClick(dialog.pageButton("General"), Qt::LeftButton);
    EXPECT_EQ(dialog.currentPageName(), "Fonts and Colors");
    EXPECT_FALSE(dialog.pageButton("General")->isChecked());
    QTest::mouseClick(ok, Qt::LeftButton);
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    // The page has to allow leaving again, otherwise the OK click below would be refused and
    // exec() would not return.
    fonts->leavable = true;
    dialog.showPage("Unknown");
    EXPECT_EQ(dialog.currentPageName(), "Fonts and Colors") << "an unknown name changes nothing";
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);

    dialog.hideButtons();
    EXPECT_TRUE(column->isHidden());
}

TEST(PageDialog, PagesOnTopWithTallButtons)
{
    // With Qt::Vertical the buttons form a row above the stack. The pages here are plain labels
    // without an initialiser, which the dialog has to accept as well.
    PageDialog dialog(nullptr, nullptr, Qt::Vertical, false, false, nullptr, 50);
    dialog.addPage("One", new QLabel("one", dialog.pageStack()));
    dialog.addPage("Two", new QLabel("two", dialog.pageStack()));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.headerLabel(), nullptr);
    EXPECT_LT(dialog.pageButtonFrame()->geometry().bottom(), dialog.pageStack()->geometry().top());
    EXPECT_EQ(dialog.pageButton("One")->y(), dialog.pageButton("Two")->y()) << "in a row";
    EXPECT_NE(dynamic_cast<Q3VBoxLayout *>(dialog.mainFrame()->layout()), nullptr);
    EXPECT_NE(dynamic_cast<Q3HBoxLayout *>(dialog.pageButtonFrame()->layout()), nullptr);
    EXPECT_GE(dialog.pageButton("One")->height(), 50);
}
