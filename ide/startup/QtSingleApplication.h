#pragma once
// The IDE's application object as one of several instances of one user: it tells whether an instance
// already runs, hands texts to that instance and announces the texts later instances hand to it.
#include <QApplication>

#include <functional>

class InstanceChannel;

class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    // The instances of one user, one application name and one user folder meet under one identifier,
    // fixed at the first isRunning: by then the command line has moved the user folder.
    QtSingleApplication(int &argc, char **argv);
    ~QtSingleApplication() override;

    // True when another instance was running when this one first asked.
    bool isRunning();
    // Hands the text to the running instance; false when it was not delivered within the timeout (ms).
    bool sendMessage(const QString &message, int timeout);
    static QString instanceIdentifier(const QString &applicationName, const QString &userDirectory);

    // Exceptions must not cross Qt's event delivery: one that escapes a receiver is reported here and
    // the event counts as not handled, so the IDE stays up. The reporter gets the exception's text;
    // a cancelled operation is dropped silently.
    bool notify(QObject *receiver, QEvent *event) override;
    // The delivery's result, or false after an exception that went to the reporter.
    static bool deliverGuarded(const std::function<bool()> &deliver,
                               const std::function<void(const QString &text)> &report);
    // Until it is set (by the main window), errors go to the log and to standard error.
    void setErrorReporter(std::function<void(const QString &text)> reporter);

signals:
    void messageReceived(const QString &message);

private:
    InstanceChannel *channel = nullptr;
    std::function<void(const QString &)> reportError;
};
