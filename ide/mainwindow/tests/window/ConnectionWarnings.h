#pragma once
// Collects, while it lives, the toolkit's complaints about connections it could not make: a signal
// or slot that does not exist, or a null sender or receiver.
#include <QStringList>
#include <QtGlobal>

class ConnectionWarnings
{
public:
    ConnectionWarnings()
    {
        collected().clear();
        previous() = qInstallMessageHandler(collect);
    }
    ~ConnectionWarnings() { qInstallMessageHandler(previous()); }
    ConnectionWarnings(const ConnectionWarnings &) = delete;
    ConnectionWarnings &operator=(const ConnectionWarnings &) = delete;

    QStringList texts() const { return collected(); }

private:
    static QStringList &collected()
    {
        static QStringList texts;
        return texts;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text.startsWith(QLatin1String("QObject::connect")))
            collected().append(text);
        else if (previous())
            previous()(type, context, text);
    }
};
