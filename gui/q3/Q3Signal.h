#pragma once
// The Qt 3 signal object: an object of its own whose one signal reaches whatever was connected to
// it when it is activated.
#include <QObject>

class Q3Signal : public QObject
{
    Q_OBJECT

public:
    explicit Q3Signal(QObject *parent = nullptr, const char *name = nullptr);

    // The member is a slot or a signal (SLOT or SIGNAL); false when it does not fit.
    bool connect(const QObject *receiver, const char *member);
    void activate();

signals:
    void signal();
};
