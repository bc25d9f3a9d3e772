// The IDE's application object: the Control-modifier signal, F1 for the help, deferred focus
// requests, its palette and library path, and the hand-over of a second start's files.
#include <mainwindow/CorvelApplication.h>
#include <mainwindow/DeferredFocusEvent.h>
#include <mainwindow/GCCHostCorvelWindow.h>

#include <editor/widget/CodeEdit.h>
#include <gui/textlog/TextLogWidget.h>

#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <settings/EnvironmentSettings.h>

#include <base/core/HException.h>
#include <target/core/CorvelCancelException.h>

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The cast holds because createTestApplication() makes a CorvelApplication.
CorvelApplication *application()
{
    return static_cast<CorvelApplication *>(QCoreApplication::instance());
}

// A window that counts the help requests.
class HelpWindow : public GCCHostCorvelWindow
{
    Q_OBJECT

public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    int helpRequests = 0;

public slots:
    void helpHelpClicked() override { ++helpRequests; }
};

// Counts the key presses that reach it.
class KeyCounter : public QLineEdit
{
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++presses;
        QLineEdit::keyPressEvent(event);
    }
};

// sendEvent() delivers at once through the application object, so the effects can be checked as
// soon as this returns.
void key(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(to, &event);
}

} // namespace

TEST(CorvelApplication, EveryEditorHearsTheControlKey)
{
    CodeEdit edit(nullptr, Qt::WindowFlags(), 0, true);
    // Only a connection the editor made can be taken down.
    EXPECT_TRUE(QObject::disconnect(application(), SIGNAL(controlKeyboardModifierChanged(Qt::KeyboardModifiers)), &edit,
                                    SLOT(controlKeyboardModifierChanged(Qt::KeyboardModifiers))));
}

TEST(CorvelApplication, ATextLogShowsTheHandOverALinkWhileControlIsDown)
{
    TextLogWidget log;
    log.resize(400, 100);
    log.setHighlightLinks(true);
    log.appendText("see http://a.example/x");
    // The link starts at column 4, after "see ". Eight and a half character widths in, past the 2
    // pixels added here, is the middle of column 8, still inside the link; half a line height is
    // the middle of the first line.
    const QPoint overLink(int(2 + 8.5 * log.characterWidth()), log.lineHeight() / 2);
    QMouseEvent move(QEvent::MouseMove, overLink, log.mapToGlobal(overLink), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&log, &move);
    // Set by hand, because an event sent to the widget does not move the real pointer over it.
    log.setAttribute(Qt::WA_UnderMouse);
    // The keys go to another widget, so the log can learn of them only through the application.
    QLineEdit target;
    key(&target, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(log.QWidget::cursor().shape(), Qt::PointingHandCursor) << "without moving the mouse";
    key(&target, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(log.QWidget::cursor().shape(), Qt::IBeamCursor);
    log.setAttribute(Qt::WA_UnderMouse, false);
    key(&target, QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(log.QWidget::cursor().shape(), Qt::IBeamCursor) << "the mouse is elsewhere";
    // Releases Control again, because the application object and its modifier state are shared
    // with the other tests.
    key(&target, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
}

// A change is announced when Control is down before or after it: Shift counts while Control is
// held, Alt alone does not, and a letter key changes no modifier.
TEST(CorvelApplication, ControlAloneIsAnnouncedOnEachChange)
{
    qRegisterMetaType<Qt::KeyboardModifiers>();
    QLineEdit target;
    QSignalSpy spy(application(), &CorvelApplication::controlKeyboardModifierChanged);
    // As the platform reports them: the state before the key, which the event turns into the state after.
    struct Step {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers before, modifiers;
        bool emitted;
    } steps[] = {
        {QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, Qt::ControlModifier, true},
        {QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier, true},
        {QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier, true},
        {QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, Qt::ControlModifier, false},
        {QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, Qt::NoModifier, true},
        {QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier, Qt::AltModifier, false},
        {QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier, Qt::NoModifier, false},
    };
    int expected = 0;
    for (const Step &s : steps) {
        key(&target, s.type, s.key, s.before);
        // The flag adds 0 or 1, so the expected totals after the seven steps are 1, 2, 3, 3, 4, 4
        // and 4.
        expected += s.emitted;
        ASSERT_EQ(spy.count(), expected) << s.key;
        if (s.emitted) {
            EXPECT_EQ(spy.last().at(0).value<Qt::KeyboardModifiers>(), s.modifiers);
        }
        // The stored state must follow every step, also those without a signal, such as Alt alone.
        EXPECT_EQ(application()->lastModifiers, s.modifiers);
    }
}

TEST(CorvelApplication, F1WithoutModifiersOpensTheHelpAndStillReachesTheWidget)
{
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {}};
    SystemMacros macros;
    KeyCounter target;
    // Sent before the window below exists, which is the case under test.
    key(&target, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(target.presses, 1) << "without a main window F1 is an ordinary key";

    HelpWindow window(&macros, QString());
    key(&target, QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    // F1 together with Shift is not a help request.
    EXPECT_EQ(window.helpRequests, 0);
    key(&target, QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(window.helpRequests, 1);
    // Three presses arrived: one before the window, one with Shift and the one that opened the
    // help, which was not swallowed.
    EXPECT_EQ(target.presses, 3);
}

TEST(CorvelApplication, DeferredFocusRequestsLapseWithTheirWidget)
{
    QWidget top;
    auto *first = new QLineEdit(&top);
    auto *second = new QLineEdit(&top);
    top.show();
    first->setFocus();
    // Lets the first focus change settle, so that the later check shows the effect of the posted
    // request.
    QApplication::processEvents();
    // The request is posted, not sent, and takes effect only when the events are processed.
    QCoreApplication::postEvent(application(), new DeferredFocusEvent(second));
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());

    auto *doomed = new QLineEdit(&top);
    QCoreApplication::postEvent(application(), new DeferredFocusEvent(doomed));
    // Deleted between posting and delivery, so the event outlives the widget it names.
    delete doomed;
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus()) << "a request for a deleted widget is dropped";
}

TEST(CorvelApplication, PaletteAndLibraryPath)
{
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
              palette.color(palette.currentColorGroup(), QPalette::Text));
    // Qt's own plug-in folder stays on the path: Debian's Qt finds its plug-ins there.
    EXPECT_TRUE(QCoreApplication::libraryPaths().contains(QLibraryInfo::location(QLibraryInfo::PluginsPath)));
    EXPECT_TRUE(CorvelApplication::instanceIdentifier().contains(' '));
}

// A receiver's exception never crosses the event delivery: it is reported and the event is not handled.
TEST(CorvelApplication, ExceptionsFromReceiversAreReportedNotLetThrough)
{
    // Throws one of three kinds in turn: an HException, a cancellation and a standard exception.
    struct Thrower : QObject
    {
        int kind = 0;
        bool event(QEvent *) override
        {
            if (kind == 0)
                throw HException("cannot open x.c");
            if (kind == 1)
                throw CorvelCancelException();
            throw std::runtime_error("bad");
        }
    } thrower;
    // Without a main window the report goes to standard error.
    testing::internal::CaptureStderr();
    for (int kind : {0, 1, 2}) {
        thrower.kind = kind;
        // A freshly registered type keeps the event from being mistaken for one that Qt handles
        // itself.
        QEvent event(QEvent::Type(QEvent::registerEventType()));
        EXPECT_FALSE(QCoreApplication::sendEvent(&thrower, &event));
    }
    // Three events give two lines: the cancellation is silent, and the standard exception is
    // marked as an internal error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "halvane: error: cannot open x.c\nhalvane: error: Internal error detected: bad\n");
}

// Run in a child process as the second start: it hands its text to the first and ends.
TEST(CorvelApplicationSecondStart, HandsItsTextToTheRunningInstance)
{
    // The variable is set only by the parent test below; in an ordinary run it is empty and the
    // test is skipped.
    const QByteArray text = qgetenv("CORVEL_SECOND_START_MESSAGE");
    if (text.isEmpty())
        GTEST_SKIP() << "only the first start's test runs this";
    // Without a running first instance there is nobody to send to, so the test stops here.
    ASSERT_TRUE(application()->isRunning());
    EXPECT_TRUE(application()->sendMessage(QString::fromUtf8(text), 5000));
}

TEST(CorvelApplication, ASecondStartHandsItsFilesToTheFirst)
{
    // Keeps a child process from starting a child of its own.
    if (!qEnvironmentVariableIsEmpty("CORVEL_SECOND_START_MESSAGE"))
        GTEST_SKIP();
    EXPECT_FALSE(application()->isRunning()) << "this process is the first start";
    // The hand-over is the single-instance base's, under the release's identifier.
    QtSingleApplication *base = application();
    EXPECT_EQ(base->id(), CorvelApplication::instanceIdentifier());
    QSignalSpy received(base, &QtSingleApplication::messageReceived);
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The space and the quotes show that the text arrives unchanged.
    const QString path = "/home/user/work/blinky \"quoted\".duz";
    environment.insert("CORVEL_SECOND_START_MESSAGE", path);
    second.setProcessEnvironment(environment);
    // The test program starts itself, limited to the one test that plays the second start.
    second.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=CorvelApplicationSecondStart.*"});
    ASSERT_TRUE(second.waitForStarted());
    // The child's end and its message can come in either order, so the loop waits for both.
    // received.wait() also runs the event loop that this process needs to take the message. If the
    // child has ended and a further 200 ms bring nothing, the loop gives up, so a failure does not
    // hang.
    while (second.state() != QProcess::NotRunning || received.isEmpty()) {
        if (!received.wait(200) && second.state() == QProcess::NotRunning)
            break;
    }
    second.waitForFinished();
    // The child's own expectations count through its exit code, and its output is shown when one
    // of them fails.
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    // Exactly one message is expected, and the assertion also protects the first() call below from
    // an empty list.
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().at(0).toString(), path);
}

#include "CorvelApplicationTest.moc"
