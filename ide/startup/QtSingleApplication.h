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
    // The instances of one user and one application name meet under one identifier.
    QtSingleApplication(int &argc, char **argv);
    ~QtSingleApplication() override;

    // True when another instance was running when this one was created.
    bool isRunning() const;
    // Hands the text to the running instance; false when it was not delivered within the timeout (ms).
    bool sendMessage(const QString &message, int timeout);
    static QString instanceIdentifier(const QString &applicationName);

    // Exceptions must not cross Qt's event delivery: one that escapes a receiver is reported here and
    // the event counts as not handled, so the IDE stays up. The reporter gets the exception's text;
    // a cancelled operation is dropped silently.
    bool notify(QObject *receiver, QEvent *event) override;
    // Until it is set (by the main window), errors go to the log and to standard error.
    void setErrorReporter(std::function<void(const QString &text)> reporter);

signals:
    void messageReceived(const QString &message);

private:
    InstanceChannel *channel;
    std::function<void(const QString &)> reportError;
};
