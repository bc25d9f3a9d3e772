#include "CorvelApplication.h"

#include "CorvelWindow.h"
#include "DeferredFocusEvent.h"

#include <base/core/CrashAssertion.h>
#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/core/UserDirectories.h>
#include <target/core/CorvelCancelException.h>
#include <base/core/ProductInformation.h>

#include <QCryptographicHash>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QElapsedTimer>
#include <QtEndian>
#include <QPalette>

#include <cstdio>
#include <exception>
#include <memory>

#include <unistd.h>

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

CorvelApplication::CorvelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The channel is per user and installation: another user's IDE, or another copy installed
    // elsewhere, is not this one.
    // The user folder too: IDEs that keep their data apart are apart.
    const QByteArray key = instanceIdentifier().toUtf8() + '\n' + QByteArray::number(qulonglong(getuid())) + '\n' +
                           applicationDirPath().toUtf8() + '\n' + corvelUserDirectory().toUtf8();
    serverName = QStringLiteral("corvel-") +
                 QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24));
    listen();

    // The start-up put the suite's plug-in folder before Qt's own; Qt's stays, or Debian's Qt finds
    // none of its plug-ins (image formats, input methods) after the platform one.
    qInstallMessageHandler(discardMessage);

    QPalette changed = palette();
    changed.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     QBrush(changed.color(changed.currentColorGroup(), QPalette::Text)));
    setPalette(changed);
}

CorvelApplication::~CorvelApplication() = default;

void CorvelApplication::listen()
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    // With no IDE running the connection fails at once; a running one on a busy machine may be slow.
    if (probe.waitForConnected(2000)) {
        primary = false;
        return;
    }
    // Nobody answers: a name left by an IDE that died is taken over.
    QLocalServer::removeServer(serverName);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName))
        return;
    connect(server, &QLocalServer::newConnection, this, &CorvelApplication::readMessage);
}

void CorvelApplication::readMessage()
{
    // One message a connection: its length in four bytes, then the UTF-8 text. The running IDE
    // answers as soon as the text is whole, before acting on it (which may ask questions).
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        auto text = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, text] {
            *text += socket->readAll();
            if (text->size() < 4)
                return;
            const quint32 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(text->constData()));
            if (quint32(text->size() - 4) < length)
                return;
            const QString message = QString::fromUtf8(text->mid(4, int(length)));
            text->clear();
            socket->disconnect(this);
            socket->write(QByteArrayLiteral("\x06"));
            socket->flush();
            socket->disconnectFromServer();
            emit messageReceived(message);
        });
    }
}

bool CorvelApplication::sendMessage(const QString &message, int timeoutMilliseconds)
{
    if (primary)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    const QByteArray text = message.toUtf8();
    uchar length[4];
    qToBigEndian<quint32>(quint32(text.size()), length);
    socket.write(reinterpret_cast<const char *>(length), 4);
    socket.write(text);
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    // Delivered only once the running instance says it has the whole text.
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (answer.isEmpty() && clock.elapsed() < timeoutMilliseconds) {
        if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(int(timeoutMilliseconds - clock.elapsed())))
            answer += socket.readAll();
        else if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    return answer.startsWith('\x06');
}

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
