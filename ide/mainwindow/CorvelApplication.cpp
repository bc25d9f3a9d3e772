#include "CorvelApplication.h"

#include "CorvelWindow.h"
#include "DeferredFocusEvent.h"

#include <base/core/CrashAssertion.h>
#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <target/core/CorvelCancelException.h>
#include <base/core/ProductInformation.h>

#include <QKeyEvent>
#include <QPalette>

#include <cstdio>
#include <exception>

namespace {

// Qt's chatter is dropped; a fatal message still goes into the crash dump as its assertion.
void discardMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    CrashAssertion::recordMessage(type, context, message);
}

bool isControlAlone(Qt::KeyboardModifiers modifiers)
{
    return modifiers == Qt::ControlModifier;
}

} // namespace

QString CorvelApplication::instanceIdentifier()
{
    return QString::fromUtf8(companyName()) + QLatin1Char(' ') + QString::fromUtf8(corvelBrandingName()) +
           QLatin1Char(' ') + QString::fromUtf8(releaseString());
}

CorvelApplication::CorvelApplication(int &argc, char **argv) : QtSingleApplication(instanceIdentifier(), argc, argv)
{
    // The start-up put the suite's plug-in folder before Qt's own; Qt's stays, or Debian's Qt finds
    // none of its plug-ins (image formats, input methods) after the platform one.
    qInstallMessageHandler(discardMessage);

    QPalette changed = palette();
    changed.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     QBrush(changed.color(changed.currentColorGroup(), QPalette::Text)));
    setPalette(changed);
}

CorvelApplication::~CorvelApplication() = default;

void CorvelApplication::updateModifiers(Qt::KeyboardModifiers modifiers)
{
    if (isControlAlone(lastModifiers) != isControlAlone(modifiers))
        emit controlKeyboardModifierChanged(modifiers);
    lastModifiers = modifiers;
}

bool CorvelApplication::notify(QObject *receiver, QEvent *event)
{
    // Exceptions must not cross Qt's event delivery: one a receiver lets through is shown, the
    // event counts as not handled and the IDE stays up. A cancelled operation ends silently.
    try {
        return deliver(receiver, event);
    } catch (const CorvelCancelException &) {
    } catch (const HException &e) {
        reportError(QString::fromStdString(e.message));
    } catch (const std::exception &e) {
        reportError(QStringLiteral("Internal error detected: ") + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void CorvelApplication::reportError(const QString &text)
{
    if (corvelWindow) {
        corvelWindow->displayError(text, false);
        return;
    }
    logErrorText(text);
    std::fprintf(stderr, "halvane: error: %s\n", text.toLocal8Bit().constData());
}

bool CorvelApplication::deliver(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        updateModifiers(key->modifiers());
        if (type == QEvent::KeyPress && key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier &&
            corvelWindow) {
            event->accept();
            corvelWindow->helpHelpClicked();
        }
    } else if (type == QEvent::Type(DeferredFocusEvent::EventType) && !closingDown()) {
        if (auto *request = dynamic_cast<DeferredFocusEvent *>(event))
            if (QWidget *widget = request->widget())
                widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QApplication::notify(receiver, event);
}
