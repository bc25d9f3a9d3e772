#pragma once
// The line between the instances of the IDE that one user runs: the first instance listens under the
// identifier, a later one finds it there and hands it texts, one text per connection.
#include <QObject>

class QLocalServer;

class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    // Listens under the identifier unless another instance already does.
    explicit InstanceChannel(const QString &identifier, QObject *parent = nullptr);

    bool otherInstanceRunning() const { return running; }
    // False when the text did not reach the running instance within the timeout (ms).
    bool send(const QString &message, int timeout) const;

signals:
    void received(const QString &message);

private:
    void acceptConnections();

    QString identifier;
    QLocalServer *server = nullptr;
    bool running = false;
};
