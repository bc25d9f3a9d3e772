#pragma once
// A GUI application of which one instance runs per identifier and user: a later start learns that
// one runs and hands it texts (the files it was asked to open), which the running one announces.
#include <QApplication>

class QLocalServer;

class QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QtSingleApplication(const QString &appId, int &argc, char **argv);
    ~QtSingleApplication() override;

    // The identifier the instances share.
    QString id() const { return appId; }
    // Another instance with this identifier runs for this user.
    bool isRunning() const { return !primary; }
    // Hands one text to the running instance; false when it does not confirm receipt within the time.
    bool sendMessage(const QString &message, int timeout = 5000);

signals:
    void messageReceived(const QString &message);

private:
    void listen();
    void readMessage();

    QString appId;
    QString serverName;
    QLocalServer *server = nullptr;
    bool primary = true;
};
