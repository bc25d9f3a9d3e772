#pragma once
// The IDE's application object: one running IDE per user and release, which the files of a second
// start are handed to; it watches the keyboard modifiers, gives F1 to the help and delivers
// deferred focus requests.
#include <QApplication>

class QLocalServer;

class CorvelApplication : public QApplication
{
    Q_OBJECT

public:
    enum DeviceType { UnknownDevice, UsbDevice, SerialDevice };
    enum DeviceEvent { DeviceArrived, DeviceRemoved };

    CorvelApplication(int &argc, char **argv);
    ~CorvelApplication() override;

    // Company, product and release, which instances of one release share.
    static QString instanceIdentifier();
    // Another instance of this release runs for this user.
    bool isRunning() const { return !primary; }
    // Hands one text to the running instance; false when it does not confirm receipt within the time.
    bool sendMessage(const QString &message, int timeoutMilliseconds = 5000);

    bool notify(QObject *receiver, QEvent *event) override;

    // The modifier set of the last key press or release.
    Qt::KeyboardModifiers lastModifiers = {};
    void updateModifiers(Qt::KeyboardModifiers modifiers);

signals:
    void deviceChange(CorvelApplication::DeviceType type, CorvelApplication::DeviceEvent event);
    void controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers);
    void messageReceived(const QString &message);

private:
    // The delivery itself: modifiers, F1, deferred focus, then Qt's.
    bool deliver(QObject *receiver, QEvent *event);
    void reportError(const QString &text);
    void listen();
    void readMessage();

    QString serverName;
    QLocalServer *server = nullptr;
    bool primary = true;
};
