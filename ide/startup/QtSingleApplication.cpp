/*
 * Ties the instances of one user together through a named channel and keeps exceptions out of Qt's
 * event loop. The channel is made on first use, by isRunning or sendMessage, and then kept. Each
 * event passes from notify through deliverGuarded, which hands the text of a caught failure to the
 * reporter in force.
 */
#include "QtSingleApplication.h"

#include "InstanceChannel.h"

#include <base/core/FileFunctions.h>
#include <base/core/HException.h>
#include <base/core/UserDirectories.h>
#include <base/core/Logging.h>
#include <target/core/CorvelCancelException.h>

#include <cstdio>
#include <exception>
#include <unistd.h>

QtSingleApplication::QtSingleApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // The null argument selects the default reporter, so notify has something callable from the
    // start.
    setErrorReporter(nullptr);
}

QtSingleApplication::~QtSingleApplication() = default;

// Name "app" and user id 1000 give "app-1000-" followed by the first 12 digits of the folder's
// digest.
QString QtSingleApplication::instanceIdentifier(const QString &applicationName, const QString &userDirectory)
{
    // Socket names are short: the folder goes in as its digest.
    return applicationName + QLatin1Char('-') + QString::number(getuid()) + QLatin1Char('-') +
           QString::fromLatin1(QTx::md5Hex(userDirectory.toUtf8()).left(12));
}

bool QtSingleApplication::isRunning()
{
    // The identifier is computed only here, so the application name has to be set before the first
    // call.
    if (!channel) {
        channel = new InstanceChannel(instanceIdentifier(applicationName(), corvelUserDirectory()), this);
        connect(channel, &InstanceChannel::received, this, &QtSingleApplication::messageReceived);
    }
    return channel->otherInstanceRunning();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    // Called for its side effect: until then the channel may still be null.
    isRunning();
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
    return deliverGuarded([&] { return QApplication::notify(receiver, event); }, reportError);
}

bool QtSingleApplication::deliverGuarded(const std::function<bool()> &deliver,
                                         const std::function<void(const QString &)> &report)
{
    try {
        return deliver();
    } catch (const CorvelCancelException &) {
    } catch (const HException &e) {
        report(QString::fromStdString(e.message));
    } catch (const std::exception &e) {
        report(QStringLiteral("Internal error detected: ") + QString::fromLocal8Bit(e.what()));
    }
    // A cancelled operation ends here too, without a report.
    return false;
}
