// The page object's child processes and widget watchers.
#include "JavaScriptCorvelObject.h"

#include <scripthost/JavaScriptProcessObject.h>
#include <scripthost/JavaScriptWidgetObject.h>
#include <web/CorvelWebView.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextCodec>

#include <memory>

QVariantMap JavaScriptCorvelObject::spawn(const QString &program, const QStringList &arguments,
                                          const QString &workingDirectory, int timeoutMsecs,
                                          const QVariantMap &environmentSettings, bool inheritEnvironment,
                                          const QString &encoding)
{
    if (refused("spawn"))
        return {{QStringLiteral("error"), QStringLiteral("refused")}};
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(workingDirectory);
    std::unique_ptr<QProcessEnvironment> table;
    if (inheritEnvironment)
        table = std::make_unique<QProcessEnvironment>(QProcessEnvironment::systemEnvironment());
    for (auto entry = environmentSettings.cbegin(); entry != environmentSettings.cend(); ++entry) {
        if (!table)
            table = std::make_unique<QProcessEnvironment>();
        table->insert(entry.key(), entry.value().toString());
    }
    JavaScriptProcessObject::applyEnvironment(*process, table.get());
    process->start(program, arguments, QIODevice::ReadWrite);
    process->waitForStarted();
    if (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)
        return {{QStringLiteral("error"), QStringLiteral("failed to start")}};

    QByteArray out, err;
    QElapsedTimer timer;
    timer.start();
    while (process->state() != QProcess::NotRunning && (timeoutMsecs == -1 || timer.elapsed() < timeoutMsecs)) {
        process->waitForReadyRead(10);
        out += process->readAllStandardOutput();
        err += process->readAllStandardError();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    QVariantMap result;
    if (process->state() != QProcess::NotRunning)
        result.insert(QStringLiteral("error"), QStringLiteral("timeout"));
    else if (process->exitStatus() == QProcess::CrashExit)
        result.insert(QStringLiteral("error"), QStringLiteral("fault"));
    else
        result.insert(QStringLiteral("status"), process->exitCode());
    out += process->readAllStandardOutput();
    err += process->readAllStandardError();
    QTextCodec *codec = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLatin1());
    result.insert(QStringLiteral("stdout"), codec ? codec->toUnicode(out) : JavaScriptProcessObject::bytesToText(out));
    result.insert(QStringLiteral("stderr"), codec ? codec->toUnicode(err) : JavaScriptProcessObject::bytesToText(err));
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
    return result;
}

void JavaScriptCorvelObject::createProcessObject(const QString &objectName, bool inheritEnvironment)
{
    auto *view = qobject_cast<CorvelWebView *>(parent());
    if (!view || refused("createProcessObject"))
        return;
    auto *object = new JavaScriptProcessObject(this, inheritEnvironment);
    processObjects.insert(objectName, object);
    view->addToJavaScriptWindowObject(objectName, object);
}

bool JavaScriptCorvelObject::createWidgetObject(const QString &objectName, const QString &widgetName)
{
    auto *view = qobject_cast<CorvelWebView *>(parent());
    if (!view)
        return false;
    QWidget *target = widgetName == QLatin1String(":window:") ? view
                      : window                                 ? window->findChild<QWidget *>(widgetName)
                                                               : nullptr;
    if (!target)
        return false;
    view->addToJavaScriptWindowObject(objectName, new JavaScriptWidgetObject(target, this));
    return true;
}
