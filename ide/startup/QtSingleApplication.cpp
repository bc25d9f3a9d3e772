#include "QtSingleApplication.h"

#include "InstanceChannel.h"

#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <target/core/CorvelCancelException.h>

#include <cstdio>
#include <exception>
#include <unistd.h>

QtSingleApplication::QtSingleApplication(int &argc, char **argv)
    : QApplication(argc, argv), channel(new InstanceChannel(instanceIdentifier(applicationName()), this))
{
    connect(channel, &InstanceChannel::received, this, &QtSingleApplication::messageReceived);
    setErrorReporter(nullptr);
}

QtSingleApplication::~QtSingleApplication() = default;

QString QtSingleApplication::instanceIdentifier(const QString &applicationName)
{
    return applicationName + QStringLiteral("-") + QString::number(getuid());
}

bool QtSingleApplication::isRunning() const
{
    return channel->otherInstanceRunning();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    return channel->send(message, timeout);
}

void QtSingleApplication::setErrorReporter(std::function<void(const QString &)> reporter)
{
    if (reporter) {
        reportError = std::move(reporter);
        return;
    }
    reportError = [](const QString &text) {
        logErrorText(text);
        std::fprintf(stderr, "halvane: error: %s\n", text.toLocal8Bit().constData());
    };
}

bool QtSingleApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const CorvelCancelException &) {
    } catch (const HException &e) {
        reportError(QString::fromStdString(e.message));
    } catch (const std::exception &e) {
        reportError(QStringLiteral("Internal error detected: ") + QString::fromLocal8Bit(e.what()));
    }
    return false;
}
