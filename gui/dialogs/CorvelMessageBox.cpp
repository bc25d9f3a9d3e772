/*
 * Puts a question or notice to the user and hands back the code of the button that answered it.
 * The static ask call first checks whether the bound setting already decides the answer; if not,
 * it builds a box on the stack and runs it modally. Typed mnemonics and Escape are turned into
 * button clicks, and closing the window into the escape button's code where there is one. A click
 * also stores the "show again" choice in the setting, which the next ask call reads.
 */
#include "CorvelMessageBox.h"
#include "MessageBoxShield.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/labels/CorvelLabel.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <settings/PropertyValue.h>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The IDE's main window; it sits in a layer above the toolkit.
QWidget *applicationMainWindow()
{
    // Stays null when there is no main window, so callers must test the result; with several, the
    // last one in the list wins.
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            window = w;
    return window;
}

} // namespace

CorvelMessageBox::CorvelMessageBox(const QString &caption, const QString &headerText, const QString &text, int kind,
                                   int button0, int button1, int button2, PropertyValue *setting,
                                   int answerWhenFalse, QWidget *parent, const char *name, bool modal,
                                   Qt::WindowFlags flags)
    : CorvelDialog(parent, name, modal, nullptr, QSize(),
                   flags | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint),
      setting(setting), answerWhenFalse(answerWhenFalse)
{
    // The setters below use the label and layout that build creates, so it has to run first. It
    // also reads setting, which the initialiser list has filled by then.
    build(button0, button1, button2);
    setCaption(caption);
    setText(text);
    setKind(kind);
    setHeaderText(headerText);
}

CorvelMessageBox::CorvelMessageBox(QWidget *parent, const char *name)
    : CorvelDialog(parent, name, true, nullptr, QSize())
{
    build(Ok | DefaultButton | EscapeButton, 0, 0);
}

void CorvelMessageBox::build(int button0, int button1, int button2)
{
    setHeader(QString());
    // Kept out of sight until setHeaderText receives a text that is not empty.
    headerLabel()->hide();
    content = new QVBoxLayout(mainFrame());
    content->setContentsMargins(20, 20, 20, 20);
    message = new CorvelLabel(mainFrame(), "message-box-text");
    message->setMinimumWidth(350);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(message, &QLabel::linkActivated, this, &CorvelMessageBox::linkActivated);
    content->addWidget(message, 100);
    addButtons(button0, button1, button2);
    // Without a setting showAgain stays null, which buttonClicked tests for.
    if (setting) {
        auto *row = new QHBoxLayout(optionsFrame(false));
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(8);
        row->addSpacing(8);
        showAgain = new QCheckBox(QStringLiteral("&Show this dialog next time"), optionsFrame(false));
        // Ticked at the start, so a user who leaves it alone goes on being asked.
        showAgain->setChecked(true);
        row->addWidget(showAgain);
        row->addStretch(100);
    }
}

// Codes start at 1, so 0 means that no button carries the flag. The first match wins, and the mask
// drops its flags: Yes | AnswerWhenTrue is 0x803 and yields 3.
int CorvelMessageBox::buttonWithFlag(int button0, int button1, int button2, int flag)
{
    for (int value : {button0, button1, button2})
        if (value & flag)
            return value & 0xff;
    return 0;
}

int CorvelMessageBox::ask(int kind, const QString &caption, const QString &headerText, const QString &text,
                          int button0, int button1, int button2, PropertyValue *setting)
{
    return ask(kind, nullptr, caption, headerText, text, button0, button1, button2, setting);
}

int CorvelMessageBox::ask(int kind, QWidget *parent, const QString &caption, const QString &headerText,
                          const QString &text, int button0, int button1, int button2, PropertyValue *setting)
{
    const int whenTrue = buttonWithFlag(button0, button1, button2, AnswerWhenTrue);
    const int whenFalse = buttonWithFlag(button0, button1, button2, AnswerWhenFalse);
    // With AnswerWhenFalse alone, a false setting returns that button's code at once and a true
    // one opens the box; AnswerWhenTrue works the other way round.
    if (setting) {
        const bool on = setting->boolValue();
        if (whenTrue && on)
            return whenTrue;
        if (whenFalse && !on)
            return whenFalse;
    }
    QWidget *window = applicationMainWindow();
    // A main window with updates switched off would not repaint behind the box while exec runs its
    // event loop. Updates are turned on for that time and off again only if they were off before,
    // so the caller's state is kept.
    const bool frozen = window && !window->updatesEnabled();
    if (frozen)
        window->setUpdatesEnabled(true);
    CorvelMessageBox box(caption, headerText, text, kind, button0, button1, button2, setting, whenFalse,
                         parent ? parent : window);
    const int answer = box.exec();
    if (frozen)
        window->setUpdatesEnabled(false);
    return answer;
}

QString CorvelMessageBox::text() const
{
    return message->text();
}

void CorvelMessageBox::setText(const QString &text)
{
    message->setText(text);
    wrapIfTooWideForTheBox();
}

Qt::TextFormat CorvelMessageBox::textFormat() const
{
    return message->textFormat();
}

void CorvelMessageBox::setTextFormat(Qt::TextFormat format)
{
    message->setTextFormat(format);
    wrapIfTooWideForTheBox();
}

// A window opens at most two thirds of the screen wide, so a longer message line (a long searched
// text, path or script error) would be cut off at the box's edge; only such a message wraps, every
// other one keeps its lines as written.
void CorvelMessageBox::wrapIfTooWideForTheBox()
{
    // Wrapping must be off while measuring, or the size hint would be that of the folded text. On
    // a screen 1920 wide, room is 1280 less two margins of 20, so a message wider than 1240 wraps.
    message->setWordWrap(false);
    const QMargins margins = content->contentsMargins();
    const int room = screen()->geometry().width() * 2 / 3 - margins.left() - margins.right();
    message->setWordWrap(message->sizeHint().width() > room);
}

void CorvelMessageBox::addWidget(QWidget *widget, int stretch)
{
    content->addWidget(widget, stretch);
}

void CorvelMessageBox::setKind(int kind)
{
    static const int fillStyles[] = {46, 47, 48, 46, 42};
    // Kinds count from 1 and the table from 0; a kind outside 1 to 5 leaves the header's style and
    // icon as they were.
    if (kind < 1 || kind > 5)
        return;
    headerLabel()->setFillStyle(FillStyle(fillStyles[kind - 1]));
    setHeaderIcon(messageBoxShield(kind));
}

// Goes straight to QDialog, so CorvelDialog's own accept does not run for a message box.
void CorvelMessageBox::accept()
{
    QDialog::accept();
}

void CorvelMessageBox::buttonClicked()
{
    // The stored value must match the state that ask looks for. If a button answers on false, an
    // unticked box stores false; otherwise it stores true. A ticked box stores the opposite, so
    // the question comes again.
    if (setting && showAgain)
        setting->setValue(answerWhenFalse ? showAgain->isChecked() : !showAgain->isChecked());
    CorvelDialog::buttonClicked();
}

// The slot is invoked by name, so this code needs no header of the main window's class; without a
// main window the click does nothing.
void CorvelMessageBox::linkActivated(const QString &url)
{
    // The main window knows the user's browser command.
    if (QWidget *window = applicationMainWindow())
        QMetaObject::invokeMethod(window, "externalBrowserShowURL", Q_ARG(QString, url));
}

void CorvelMessageBox::keyPressEvent(QKeyEvent *event)
{
    // Going through the button gives its own code and stores the setting like a mouse click.
    // Without an escape button the key is left to the base class.
    if (event->key() == Qt::Key_Escape && escapeButtonIndex() >= 0) {
        escapeButton()->animateClick(100);
        event->accept();
        return;
    }
    if (!(event->modifiers() & Qt::AltModifier)) {
        // The mask removes the modifier bits, so the mnemonic of "&Yes", Alt+Y, compares equal to
        // a plain Y. A button without a mnemonic has key 0 and is passed over.
        const int pressed = event->key() & 0x1ffffff;
        for (QPushButton *b : findChildren<QPushButton *>()) {
            const int key = QKeySequence::mnemonic(b->text()).isEmpty() ? 0 : QKeySequence::mnemonic(b->text())[0];
            if (key && (key & 0x1ffffff) == pressed) {
                b->animateClick(100);
                return;
            }
        }
    }
    CorvelDialog::keyPressEvent(event);
}

void CorvelMessageBox::closeEvent(QCloseEvent *event)
{
    CorvelDialog::closeEvent(event);
    // A result of 0 means that no button code was set. exec reads the result after its loop has
    // ended, so the code put in here still reaches the caller.
    if (result() == 0 && escapeButtonIndex() >= 0)
        setResult(buttonId(escapeButtonIndex()));
}

void CorvelMessageBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
