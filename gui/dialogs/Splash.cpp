/*
 * Paints a message and the version text over the about panel in a frameless window that is centred
 * on the primary screen. The constructor and showMessage() both paint at once and then let pending
 * events run, so a new step is seen without a return to the event loop. An optional timer hides
 * the window.
 */
#include "Splash.h"

#include "AboutImages.h"
#include "VersionText.h"

#include <gui/qtx/QTxWidgets.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/PropertyClass.h>
#include <settings/PropertyType.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// "1" in the setting keeps the splash working but unseen (start-up makes none at all for "0").
bool hiddenBySetting()
{
    PropertyClass setting(QStringLiteral("Environment/Splash Screen"), PropertyType::String,
                          QStringLiteral("(Internal)"), QStringLiteral("(Internal)"), QString(), QString(), QString(),
                          0);
    EnvironmentPropertyValue value(&setting, 1);
    return value.value() == QLatin1String("1");
}

} // namespace

Splash::Splash(QWidget *parent, int timeout, const QString &message)
    : QFrame(parent, Qt::SplashScreen | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint),
      text(message.isEmpty() ? QStringLiteral("Initializing...") : message)
{
    // Full transparency instead of hiding lets the showing, painting and event handling below run
    // as usual.
    if (hiddenBySetting())
        setWindowOpacity(0);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFixedSize(QTx::sizeForCharacters(small, 90, 2));
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The edges are inclusive: a screen from 0 to 1919 has its middle at 959, and a splash 500
        // wide starts at 709.
        move((area.left() + area.right()) / 2 - width() / 2, (area.top() + area.bottom()) / 2 - height() / 2);
    }
    if (timeout != 0) {
        hideTimer = new QTimer(this);
        hideTimer->setSingleShot(true);
        connect(hideTimer, &QTimer::timeout, this, &Splash::timeout);
        hideTimer->start(timeout);
    }
    show();
    repaint();
    // Handlers of other pending events may run here too, before the constructor returns.
    QCoreApplication::processEvents();
}

void Splash::showMessage(const QString &message)
{
    text = message;
    repaint();
    QCoreApplication::processEvents();
}

void Splash::timeout()
{
    // The object is not deleted, so showMessage() may still be called afterwards, but it does not
    // bring the window back.
    hide();
}

QStringList Splash::lines() const
{
    return QStringList{text, QString()} + versionTextLines(true);
}

int Splash::firstBaseline(int height, int lineSpacing, int lineCount)
{
    // The block is anchored to the bottom: a height of 300, a spacing of 12 and 5 lines give 210,
    // and the last baseline is then 258.
    return height - 30 - lineSpacing * lineCount;
}

void Splash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintAboutPanel(p, size());
    p.setPen(QColor(64, 64, 64));
    const int spacing = p.fontMetrics().lineSpacing();
    const QStringList all = lines();
    int y = firstBaseline(height(), spacing, all.size());
    for (const QString &line : all) {
        p.drawText(30, y, line);
        y += spacing;
    }
}
