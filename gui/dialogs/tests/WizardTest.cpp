// The wizard: buttons per page, skipping pages that are not appropriate, keys, removing and
// inserting pages, finishing and cancelling; and the widget stack it shares its idea with.
#include <gui/dialogs/CorvelWizard.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/layouts/CorvelWidgetStack.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <WindowScreenshot.h>
#include <gtest/gtest.h>

namespace {

// A modal wizard with three pages, used by most tests here. A test that changes flags or order
// does so on its own copy.
struct Wizard : CorvelWizard {
    Wizard() : CorvelWizard(nullptr, "new-board", true, nullptr, QSize(480, 320))
    {
        // Each title names both the page and its label, so a test can check the header against the
        // same word. The wizard takes the labels over; nothing here deletes them.
        for (const char *title : {"Board", "Memory", "Summary"})
            addPage(new QLabel(QString("%1 page").arg(title)), title);
    }
    // Shown: Back, Next, Finish as (enabled, visible) letters, e.g. "b-n+f-".
    QString buttons() const
    {
        // A small letter means enabled and a capital disabled; plus means visible and minus
        // hidden. "B+n+F-" is Back visible but disabled, Next ready, and Finish both disabled and
        // hidden. A hidden button can still be enabled, as in "n-".
        auto state = [](QPushButton *b, char letter) {
            return QString(QChar(b->isEnabled() ? letter : QChar(letter).toUpper())) + (b->isVisible() ? "+" : "-");
        };
        return state(backButton(), 'b') + state(nextButton(), 'n') + state(finishButton(), 'f');
    }
};

// A failed assertion here leaves only this function; the calling test is marked as failed but
// carries on.
void showWizard(CorvelWizard &wizard)
{
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
}

} // namespace

TEST(Wizard, ButtonsFollowThePagesForwardAndBack)
{
    Wizard wizard;
    // Connected before the showing, so the signal for the first page is caught as well.
    QSignalSpy selected(&wizard, &CorvelWizard::selected);
    EXPECT_EQ(wizard.currentPage(), nullptr) << "no page before the first showing";
    showWizard(wizard);
    EXPECT_EQ(wizard.currentPage(), wizard.page(0));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "Board");
    EXPECT_EQ(wizard.buttons(), "B+n+F-") << "first page: Back disabled, Next, no Finish";
    EXPECT_FALSE(wizard.backArrowButton()->isEnabled());
    EXPECT_FALSE(wizard.isBackKeyEnabled());
    EXPECT_TRUE(wizard.nextButton()->isDefault());
    EXPECT_TRUE(wizard.cancelButton()->isVisible());
    EXPECT_EQ(wizard.findChild<QLabel *>("wizard-title-label")->text(), "Board");
    saveWindowScreenshot(&wizard);

    QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
    EXPECT_EQ(wizard.currentPage(), wizard.page(1));
    EXPECT_EQ(wizard.buttons(), "b+n+F-");
    EXPECT_TRUE(wizard.backArrowButton()->isEnabled());
    QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
    EXPECT_EQ(wizard.currentPage(), wizard.page(2));
    // Compares only the four characters for Back and Next. Next is hidden yet still enabled, and
    // Finish is checked for visibility alone.
    EXPECT_EQ(wizard.buttons().left(4), "b+n-") << "last page: Next hidden";
    EXPECT_TRUE(wizard.finishButton()->isVisible()) << "and Finish shown";
    EXPECT_EQ(wizard.findChild<QLabel *>("wizard-title-label")->text(), "Summary");
    saveWindowScreenshot(&wizard, "last");
    // Called directly, since the hidden button can no longer be clicked.
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), wizard.page(2)) << "next on the last page stays";

    QTest::mouseClick(wizard.backArrowButton(), Qt::LeftButton);
    EXPECT_EQ(wizard.currentPage(), wizard.page(1));
    QTest::mouseClick(wizard.backButton(), Qt::LeftButton);
    EXPECT_EQ(wizard.currentPage(), wizard.page(0));
    wizard.back();
    EXPECT_EQ(wizard.currentPage(), wizard.page(0)) << "back on the first page does nothing";

    // The keyboard forms of Next and Back.
    wizard.activateWindow();
    // The keys are sent to the wizard as the active window, so its activation is awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    QTest::keyClick(&wizard, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(wizard.currentPage(), wizard.page(1));
    QTest::keyClick(&wizard, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(wizard.currentPage(), wizard.page(0));
    EXPECT_EQ(QStringList({selected.last().at(0).toString()}), QStringList{"Board"});

    // The page is the one on show, so its new title must reach the header at once and not only at
    // the next page change.
    wizard.setTitle(wizard.page(0), "Target board");
    EXPECT_EQ(wizard.findChild<QLabel *>("wizard-title-label")->text(), "Target board");
    EXPECT_EQ(wizard.title(wizard.page(0)), "Target board");
    // A widget that was never added gets neutral answers: an empty title, index -1, and
    // appropriate by default. Page numbers outside 0 to 2 give null.
    QLabel stranger;
    EXPECT_EQ(wizard.title(&stranger), QString());
    EXPECT_EQ(wizard.indexOf(&stranger), -1);
    EXPECT_EQ(wizard.page(3), nullptr);
    EXPECT_EQ(wizard.page(-1), nullptr);
    EXPECT_TRUE(wizard.appropriate(&stranger));
}

TEST(Wizard, PagesThatAreNotAppropriateAreSkipped)
{
    Wizard wizard;
    wizard.setAppropriate(wizard.page(1), false);
    showWizard(wizard);
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), wizard.page(2));
    wizard.back();
    EXPECT_EQ(wizard.currentPage(), wizard.page(0));

    wizard.setAppropriate(wizard.page(1), true);
    // Changed while the first page is on show. The buttons are worked out again on the way to the
    // second page, which now has nothing suitable after it.
    wizard.setAppropriate(wizard.page(2), false);
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), wizard.page(1));
    // Finish takes the place of Next but is still disabled, since showing it does not set the
    // page's finish flag.
    EXPECT_EQ(wizard.buttons(), "b+n-F+") << "the second-last page finishes when the last is not appropriate";
    // No suitable page is left, so the search runs off the end and settles on the last page,
    // although that one is marked as not appropriate.
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), wizard.page(2)) << "past the end it steps back to the last page";
}

TEST(Wizard, FlagsOfTheCurrentPage)
{
    Wizard wizard;
    wizard.setFinishEnabled(wizard.page(0), true);
    // Chooses a page before the window is shown. Default buttons can be checked at this point, but
    // visibility only after the showing.
    wizard.showPage(wizard.page(0));
    EXPECT_TRUE(wizard.finishButton()->isDefault()) << "an enabled Finish is the default button";
    EXPECT_FALSE(wizard.nextButton()->isDefault());
    showWizard(wizard);
    EXPECT_EQ(wizard.buttons(), "B+n+f+") << "an early finish shows both";
    wizard.next();
    EXPECT_TRUE(wizard.nextButton()->isVisible());
    // This page was never given the finish flag, and in a plain run its Finish is hidden. After an
    // early finish it stays in view.
    EXPECT_TRUE(wizard.finishButton()->isVisible());
    wizard.next();
    EXPECT_FALSE(wizard.nextButton()->isVisible());
    EXPECT_TRUE(wizard.finishButton()->isVisible());
    wizard.showPage(wizard.page(1));

    // From here the flags are changed on the page being shown, and the buttons and keys must
    // follow without another page change.
    wizard.setNextEnabled(wizard.page(1), false);
    EXPECT_FALSE(wizard.nextButton()->isVisible()) << "a disabled Next is hidden";
    EXPECT_FALSE(wizard.isNextKeyEnabled());
    wizard.setNextEnabled(wizard.page(1), true);
    EXPECT_TRUE(wizard.nextButton()->isVisible());
    // Back is disabled and not hidden, unlike Next, and the button, the arrow and the key all
    // follow the one flag.
    wizard.setBackEnabled(wizard.page(1), false);
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_FALSE(wizard.backArrowButton()->isEnabled());
    EXPECT_FALSE(wizard.isBackKeyEnabled());
    wizard.setBackEnabled(wizard.page(1), true);
    EXPECT_TRUE(wizard.isBackKeyEnabled());
    QLabel stranger;
    wizard.setNextEnabled(&stranger, false);
    wizard.showPage(&stranger);
    EXPECT_EQ(wizard.currentPage(), wizard.page(1)) << "a stranger is no page";
}

TEST(Wizard, RemovedAndInsertedPages)
{
    Wizard wizard;
    showWizard(wizard);
    wizard.next();
    wizard.next();
    // Deletes the page on show. The wizard has to notice by itself that the widget is gone, drop
    // it from its pages and move to the one before.
    delete wizard.page(2);
    EXPECT_EQ(wizard.pageCount(), 2);
    EXPECT_EQ(wizard.currentPage(), wizard.page(1)) << "the page before the deleted one";
    wizard.showPage(wizard.page(0));
    // There is no page before this one, so the page that moves up to index 0 is shown, with its
    // title in the header.
    delete wizard.page(0);
    EXPECT_EQ(wizard.pageCount(), 1);
    EXPECT_EQ(wizard.findChild<QLabel *>("wizard-title-label")->text(), "Memory");
    EXPECT_EQ(wizard.currentPage(), wizard.page(0)) << "the new first page";

    auto *front = new QLabel("front");
    wizard.insertPage(front, "Front", 0);
    EXPECT_EQ(wizard.page(0), front);
    wizard.showPage(front);
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_TRUE(wizard.nextButton()->isVisible()) << "inserted in front: next enabled";
    auto *end = new QLabel("end");
    wizard.insertPage(end, "End", -1);
    EXPECT_EQ(wizard.page(2), end) << "index -1 appends";
    // A page already in the wizard and a null page are both refused: the count stays at three, for
    // "front", "Memory" and "end".
    wizard.insertPage(end, "Again", 0);
    wizard.insertPage(nullptr, "Null", 0);
    EXPECT_EQ(wizard.pageCount(), 3);

    QLabel elsewhere;
    // The new parent now owns the label and deletes it when it goes out of scope. The wizard must
    // have let go of it by then.
    end->setParent(&elsewhere);
    EXPECT_EQ(wizard.pageCount(), 2) << "a page moved elsewhere leaves the wizard";
    wizard.removePage(front);
    EXPECT_EQ(wizard.pageCount(), 1);
    EXPECT_EQ(wizard.indexOf(front), -1) << "removed, not deleted";
    // removePage() hands the widget back, so the caller has to delete it.
    delete front;
}

TEST(Wizard, FinishAcceptsAndCancelRejects)
{
    Wizard finishing;
    // Finish on the last page is disabled until this flag is set, and a click on a disabled button
    // would do nothing, leaving exec() waiting.
    finishing.setFinishEnabled(finishing.page(2), true);
    // Queued before exec(), which blocks: the timer fires inside the dialog's own event loop,
    // walks to the last page and ends the dialog.
    QTimer::singleShot(0, &finishing, [&] {
        finishing.next();
        finishing.next();
        QTest::mouseClick(finishing.finishButton(), Qt::LeftButton);
    });
    EXPECT_EQ(finishing.exec(), QDialog::Accepted);

    Wizard cancelling;
    QTimer::singleShot(0, &cancelling, [&] { QTest::mouseClick(cancelling.cancelButton(), Qt::LeftButton); });
    EXPECT_EQ(cancelling.exec(), QDialog::Rejected);

    // A wizard without pages still sends its signal once when shown, with an empty title, and
    // offers Finish.
    CorvelWizard empty(nullptr, nullptr, false, nullptr, QSize(300, 200));
    QSignalSpy selected(&empty, &CorvelWizard::selected);
    showWizard(empty);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), QString()) << "without pages it shows none";
    EXPECT_TRUE(empty.finishButton()->isVisible());
    {
        const QFont saved = QApplication::font();
        QFont nine = saved;
        nine.setPointSize(9);
        QApplication::setFont(nine);
        CorvelWizard scaled(nullptr, nullptr, false, nullptr, QSize(300, 200));
        // The former font is put back before the check, so later tests are not affected. The title
        // font was worked out during construction and keeps the 9-point basis.
        QApplication::setFont(saved);
        EXPECT_DOUBLE_EQ(scaled.titleFont().pointSizeF(), 13.0) << "9 points times 1.5, truncated";
    }
    // The header row: margin 8, no spacing but the 6 pixels between the arrow and the title.
    auto *row = qobject_cast<QHBoxLayout *>(empty.headerFrame()->layout());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->spacing(), 0);
    EXPECT_EQ(row->contentsMargins(), QMargins(8, 8, 8, 8));
    // Arrow, gap and title, in that order. The count is asserted because the next lines reach
    // items by number; the title's stretch of 100 gives it the spare width.
    ASSERT_EQ(row->count(), 3);
    EXPECT_EQ(row->itemAt(1)->spacerItem()->sizeHint().width(), 6);
    EXPECT_EQ(row->stretch(2), 100);
    auto *search = new QLabel("search");
    // Added only after the items were counted. The wizard's header frame becomes its parent and so
    // its owner.
    empty.addHeaderWidget(search);
    EXPECT_EQ(search->parentWidget(), empty.headerFrame());
}

// The arrow's pictures are the icon set's, so a theme or dark variant changes them with the rest.
TEST(Wizard, BackArrowShowsTheIconSetsArrowInEachMode)
{
    CorvelWizard wizard(nullptr, nullptr, false, nullptr, QSize(300, 200));
    const QIcon artwork = catalogueIcon("WizardBack");
    ASSERT_FALSE(artwork.isNull()) << "the icon set holds the arrow";
    QToolButton *arrow = wizard.backArrowButton();
    const QSize size = arrow->iconSize();
    // Each mode is compared as an image, pixel by pixel, because two pixmaps offer no comparison
    // of their contents.
    EXPECT_EQ(arrow->icon().pixmap(size).size(), size) << "the icon size is the normal image's";
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled})
        EXPECT_EQ(arrow->icon().pixmap(size, mode).toImage(), artwork.pixmap(size, mode).toImage()) << int(mode);
}

TEST(WidgetStack, ShowsOneChildOrTheText)
{
    CorvelWidgetStack stack;
    // With no children and no text the stack falls back on 150 by 150.
    EXPECT_EQ(stack.sizeHint(), QSize(150, 150));
    EXPECT_EQ(stack.minimumSizeHint(), QSize(150, 150));
    stack.setText("Dock Here");
    stack.resize(200, 120);
    stack.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    saveWindowScreenshot(&stack, "empty");
    // Looks for text by colour: a pixel between columns 60 and 139 and rows 40 to 55 of the 200 by
    // 120 picture has to differ from the corner at (2, 2), which is taken as background.
    const QImage empty = stack.grab().toImage();
    bool drawn = false;
    for (int x = 60; x < 140; ++x)
        for (int y = 40; y < 56; ++y)
            drawn = drawn || empty.pixelColor(x, y) != empty.pixelColor(2, 2);
    EXPECT_TRUE(drawn) << "the text sits in the middle";

    QSignalSpy shown(&stack, &CorvelWidgetStack::aboutToShow);
    auto *a = new QLabel("a", &stack);
    auto *b = new QLabel("b", &stack);
    // This minimum width is where the size hint of 300 checked further down comes from, in place
    // of the 150 used for an empty stack.
    b->setMinimumSize(300, 40);
    a->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    a->setMinimumSize(10, 10);
    QLabel stranger("stranger");
    stack.raiseWidget(&stranger);
    EXPECT_EQ(stack.currentWidget(), nullptr) << "a widget that is not a child is ignored";
    stack.raiseWidget(a);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(a->isVisible());
    // The raised child fills the whole stack, although its own minimum is only 10 by 10.
    EXPECT_EQ(a->size(), stack.size());
    stack.raiseWidget(a);
    EXPECT_EQ(shown.count(), 1) << "raising the current one again does nothing";
    stack.raiseWidget(b);
    EXPECT_TRUE(a->isHidden());
    stack.resize(320, 90);
    // The child on show follows a later resize of the stack without being raised again.
    EXPECT_EQ(b->size(), QSize(320, 90));
    EXPECT_EQ(stack.sizeHint().width(), 300);
    // Raising null hides the current child and leaves the stack with none.
    stack.raiseWidget(nullptr);
    EXPECT_EQ(stack.currentWidget(), nullptr);
    EXPECT_TRUE(b->isHidden());
    stack.raiseWidget(b);
    // Deleting the child on show clears the current widget. The other label was hidden when this
    // one was raised, so it does not take its place.
    delete b;
    EXPECT_EQ(stack.currentWidget(), nullptr) << "no other child is visible";
}
