#pragma once
// The IDE's application object: one running IDE per user and release, which the files of a second
// start are handed to; it watches the keyboard modifiers, gives F1 to the help and delivers
// deferred focus requests.
#include <gui/application/QtSingleApplication.h>

class CorvelApplication : public QtSingleApplication
{
    Q_OBJECT

public:
    enum DeviceType { UnknownDevice, UsbDevice, SerialDevice };
    enum DeviceEvent { DeviceArrived, DeviceRemoved };

    CorvelApplication(int &argc, char **argv);
    ~CorvelApplication() override;

    // Company, product and release, which instances of one release share.
    static QString instanceIdentifier();

    bool notify(QObject *receiver, QEvent *event) override;

    // The modifier set of the last key press or release.
    Qt::KeyboardModifiers lastModifiers = {};
    void updateModifiers(Qt::KeyboardModifiers modifiers);

signals:
    void deviceChange(CorvelApplication::DeviceType type, CorvelApplication::DeviceEvent event);
    void controlKeyboardModifierChanged(Qt::KeyboardModifiers modifiers);

private:
    // The delivery itself: modifiers, F1, deferred focus, then Qt's.
    bool deliver(QObject *receiver, QEvent *event);
    void reportError(const QString &text);
};
