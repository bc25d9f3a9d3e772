/*
 * Builds the IDE's actions from texts given in code or looked up by object name, makes their
 * buttons for panels, strips and menu bars, and shows badges in their menu texts. Every
 * constructor path registers the action with GUIBuilder. addTo() and createButton() pass
 * containers to each other by kind, and the buttons they make are listed through addButton() so
 * that later state changes reach them. One accelerator, one badge list and one visibility flag
 * serve the whole class.
 */
#include "CorvelAction.h"

#include "Actions.h"

#include "GUIBuilder.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/q3/Q3Accel.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <gui/qtx/QTxWidgets.h>
#include <gui/ribbon/FluentPanel.h>

#include <QMenuBar>
#include <QPainter>
#include <QToolButton>

// Splits the plain menu text from its badge; showBadge() cuts at the first one, so a menu text
// must not contain it for itself.
static const QChar badgeSeparator(0x21E5);

static QPointer<Q3Accel> &accelerator()
{
    static QPointer<Q3Accel> shared;
    return shared;
}

static QList<CorvelAction *> &badgeActions()
{
    static QList<CorvelAction *> list;
    return list;
}

static bool badgesVisible = false;

CorvelAction::CorvelAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                           QObject *parent, const char *name, bool toggle)
    : ButtonAction(text, icon, menuText, key, parent, name, toggle)
{
    GUIBuilder::registerObject(this);
}

CorvelAction::CorvelAction(const QString &text, const QIcon &icon, const QString &menuText, const QKeySequence &key,
                           const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle)
    : CorvelAction(text, icon, menuText, key, parent, name, toggle)
{
    // Must wait for this constructor body: setShortcut() calls sharedKeys(), which is pure virtual
    // in ButtonAction and resolves to this class only once the base is built.
    setShortcut(alternateKey);
}

CorvelAction::CorvelAction(const QString &text, const QString &menuText, const QKeySequence &key, QObject *parent,
                           const char *name, bool toggle)
    : ButtonAction(text, menuText, key, parent, name, toggle)
{
    GUIBuilder::registerObject(this);
}

CorvelAction::CorvelAction(const QString &text, const QString &menuText, const QKeySequence &key,
                           const QKeySequence &alternateKey, QObject *parent, const char *name, bool toggle)
    : CorvelAction(text, menuText, key, parent, name, toggle)
{
    setShortcut(alternateKey);
}

CorvelAction::CorvelAction(QObject *parent, const char *name, bool toggle) : ButtonAction(parent, name, toggle)
{
    GUIBuilder::registerObject(this);
    loadStrings(this, objectName());
}

CorvelAction::CorvelAction(const QIcon &icon, QObject *parent, const char *name, bool toggle)
    : ButtonAction(parent, name, toggle)
{
    Q3Action::setIconSet(icon);
    GUIBuilder::registerObject(this);
    loadStrings(this, objectName());
}

QIcon makeToolIcon(const QPixmap &pixmap)
{
    QIcon icon(pixmap);
    // Only 16 x 16 pixmaps get extra sizes, since QIcon does not enlarge a pixmap by itself: one
    // copy unscaled in a transparent 22 x 22 frame, and one at 32 x 32, exactly double, where fast
    // scaling turns each pixel into a sharp 2 x 2 block.
    if (pixmap.size() != QSize(16, 16))
        return icon;
    QImage framed(22, 22, QImage::Format_ARGB32_Premultiplied);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.drawPixmap(4, 4, pixmap);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(framed), QIcon::Normal, QIcon::Off);
    icon.addPixmap(pixmap.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation), QIcon::Normal, QIcon::Off);
    return icon;
}

CorvelAction::CorvelAction(const QPixmap &pixmap, QObject *parent, const char *name, bool toggle)
    : CorvelAction(makeToolIcon(pixmap), parent, name, toggle)
{
}

CorvelAction::CorvelAction(const QString &text, const QPixmap &pixmap, const QString &menuText,
                           const QKeySequence &key, QObject *parent, const char *name, bool toggle)
    : CorvelAction(text, makeToolIcon(pixmap), menuText, key, parent, name, toggle)
{
}

CorvelAction::CorvelAction(const QString &text, const QPixmap &pixmap, const QString &menuText,
                           const QKeySequence &key, const QKeySequence &alternateKey, QObject *parent,
                           const char *name, bool toggle)
    : CorvelAction(text, makeToolIcon(pixmap), menuText, key, alternateKey, parent, name, toggle)
{
}

CorvelAction::~CorvelAction()
{
    // The list holds plain pointers, and setBadgesShown() would otherwise call into a destroyed
    // action.
    badgeActions().removeAll(this);
}

void CorvelAction::loadStrings(CorvelAction *action, const QString &name)
{
    if (name.isEmpty())
        return;
    // The part from the first colon on is dropped, so "EditFind:2" reads "EditFind.text" and
    // several actions can share one set of strings.
    const QString key = name.section(QLatin1Char(':'), 0, 0);
    auto message = [&key](const char *tag) { return GUIBuilder::lookupString(key + QLatin1String(tag)); };
    action->setText(message(".text"));
    action->setMenuText(message(".menu"));
    // Every named action is listed for badges, so a badge given later shows with the others.
    action->setBadge(message(".badge"));
    // With a status text the tip becomes the tool tip; without one the tip goes to the status bar
    // and the tool tip is not set here.
    const QString status = message(".status");
    if (!status.isEmpty()) {
        action->setToolTip(message(".tip"));
        action->setStatusTip(status);
    } else {
        action->setStatusTip(message(".tip"));
    }
    // The emptiness test below must come first, as an empty sequence has no key 0 to read. Only
    // the first key of a sequence is examined.
    const QKeySequence accelerator = Actions::keySequenceFromText(message(".key"));
    // A key with Meta is one the platform keeps for itself.
    if (!accelerator.isEmpty() && accelerator[0] != Qt::Key_unknown && !(accelerator[0] & Qt::META))
        action->setAccel(accelerator);
    const QKeySequence alternate = Actions::keySequenceFromText(message(".alt"));
    if (!alternate.isEmpty() && alternate[0] != Qt::Key_unknown)
        action->setShortcut(alternate);
}

void CorvelAction::setMenuTextArgument(const QString &value)
{
    // A menu takes a single ampersand as a mnemonic mark, so "R&D" has to be passed on as "R&&D";
    // menuTextArgument() still returns the unescaped value.
    QString literal = value;
    literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
    expandWithArgument(value, literal);
}

Q3Accel *CorvelAction::sharedAccelerator()
{
    return accelerator();
}

QPointer<Q3Accel> &CorvelAction::sharedKeys() const
{
    return accelerator();
}

void CorvelAction::activate()
{
    if (!isEnabled())
        return;
    // The focus moves before activated() is emitted, so that receivers already work with the
    // window whose button was used. sender() is null on a direct call, and then the focus stays.
    if (focusWindow) {
        if (auto *widget = qobject_cast<QWidget *>(sender())) {
            for (QWidget *w = widget; w; w = w->parentWidget()) {
                if (w->qt_metacast("CorvelDockWindow") || w->qt_metacast("WindowGroup")) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    }
    // Toggle actions change through setOn(), so this slot emits nothing for them.
    if (isToggleAction())
        return;
    emit activated();
}

void CorvelAction::connectShiftPartner(QToolButton *button)
{
    if (!shiftPartner)
        return;
    // The cast relies on callers passing a CorvelToolButton, as both strip branches do. With
    // signal joined to signal, the partner emits activated() without its activate() being run.
    auto *corvelButton = static_cast<CorvelToolButton *>(button);
    corvelButton->setShiftClickEnabled(true);
    connect(corvelButton, SIGNAL(shiftClicked()), shiftPartner, SIGNAL(activated()));
}

bool CorvelAction::addTo(QWidget *container)
{
    if (auto *panel = qobject_cast<FluentPanel *>(container)) {
        QToolButton *button = makeIconButton(this, panel);
        panel->addButton(button);
        addButton(button, panel);
        return true;
    }
    if (auto *strip = qobject_cast<WidgetStrip *>(container)) {
        // An action without an icon needs a text button, which createButton() makes. That method
        // adds and lists the button itself and does not return to addTo() for a strip, so the two
        // cannot loop.
        if (iconSet().isNull()) {
            createButton(strip, false);
            return true;
        }
        auto *button = new CorvelToolButton(strip, ("ToolButton-" + objectName()).toLatin1().constData());
        button->setIcon(iconSet());
        updateButtonText(button, text(), true);
        // Set before addButton(), whose setChecked() has no effect on a button that is not
        // checkable.
        button->setCheckable(isToggleAction());
        button->setEnabled(isEnabled());
        button->setBackgroundRole(QTx::backgroundRole(QTx::PaletteBackground));
        button->setToolTip(toolTip());
        button->setAutoRaise(true);
        connectActionButton(button, this);
        strip->addWidget(button, 0);
        addButton(button, strip);
        connectShiftPartner(button);
        return true;
    }
    if (container && container->qt_metacast("QMenuBar")) {
        QToolButton *button = makeIconButton(this, container);
        // A menu bar accepts actions, not loose widgets, so the button travels inside a widget
        // action.
        container->addAction(new QTx::SingleWidgetAction(button, container));
        addButton(button, container);
        return true;
    }
    return Q3Action::addTo(container);
}

QAbstractButton *CorvelAction::createButton(QWidget *container, bool large)
{
    auto *panel = qobject_cast<FluentPanel *>(container);
    auto *strip = qobject_cast<WidgetStrip *>(container);
    // For other containers addTo() does the work, and callers must expect null because no button
    // is handed back.
    if (!panel && !strip) {
        addTo(container);
        return nullptr;
    }
    CorvelToolButton *button;
    if (panel) {
        button = new FluentToolButton(panel, nullptr);
        button->setIcon(iconSet());
        button->setText(text());
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (large) {
            button->setIconSize(QSize(32, 32));
            button->setFixedWidth(60);
        } else {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    } else {
        button = new CorvelToolButton(strip, nullptr);
        button->setIcon(iconSet());
        updateButtonText(button, text(), true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    button->setCheckable(isToggleAction());
    button->setEnabled(isEnabled());
    button->setToolTip(text());
    button->setAutoRaise(true);
    connectActionButton(button, this);
    if (panel) {
        panel->addButton(button);
    } else {
        strip->addWidget(button, 0);
        connectShiftPartner(button);
    }
    addButton(button, container);
    return button;
}

void CorvelAction::setBadge(const QString &text)
{
    badgeText = text;
    if (!badgeActions().contains(this))
        badgeActions().append(this);
    updateButtons();
    showBadge(badgesVisible);
}

// The badge is part of the menu text only while badges are shown, and never twice.
void CorvelAction::showBadge(bool shown)
{
    // Works on the template, so "%1" survives the change. Cutting off an old badge first is what
    // prevents doubling: "Copy" with badge "C" becomes "Copy", separator, "C", and showing it
    // again starts from "Copy" once more.
    const QString plain = menuTextTemplate().section(badgeSeparator, 0, 0);
    if (shown && !badgeText.isEmpty())
        setMenuText(plain + badgeSeparator + badgeText);
    else if (menuTextTemplate().contains(badgeSeparator))
        setMenuText(plain);
}

void CorvelAction::setBadgesShown(bool shown)
{
    if (shown == badgesVisible)
        return;
    badgesVisible = shown;
    for (CorvelAction *action : badgeActions())
        action->showBadge(shown);
}

bool CorvelAction::badgesShown()
{
    return badgesVisible;
}

const QList<CorvelAction *> &CorvelAction::badgedActions()
{
    // This is the live list, so creating or destroying actions while walking it would upset the
    // walk.
    return badgeActions();
}

QString CorvelAction::textWithShortcut() const
{
    if (accel().isEmpty())
        return text();
    return text() + QStringLiteral(" (") + accel().toString(QKeySequence::PortableText) + QLatin1Char(')');
}

QString CorvelAction::htmlLink() const
{
    // The link's target is the object name, by which Actions::actionByName() finds an action.
    return QStringLiteral("<a href='action://") + QString::fromLatin1(objectName().toLatin1()) + QStringLiteral("'>") +
           textWithShortcut() + QStringLiteral("</a>");
}
