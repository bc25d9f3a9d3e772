/*
 * Holds the IDE-wide state of source control: the per-operation settings, made on demand, and one
 * build log shown as a page of the output window. An extra command is bracketed by beginGroup()
 * and endGroup(); while a group is open, progress is shown and SourceCodeControlSystem logs the
 * command lines it runs. After a failure, the provider's last command and error are fetched
 * through sourceControlInterface and put into a message box or the log.
 */
#include "SourceControl.h"

#include "SourceCodeControlSystem.h"
#include "SourceCodeControlSystemProviderInterface.h"

#include "EnvironmentPropertyValue.h"
#include "PropertyClass.h"
#include "SourceControlImmediateSettingNames.h"

#include <build/log/BuildLog.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <ide/mainwindow/CorvelWindow.h>
#include <ide/output/OutputWindow.h>

#include <QCoreApplication>


namespace {

const char kLogName[] = "Version Control";

} // namespace

// A setting owns the class that describes it.
struct SourceControl::Setting
{
    // The value is built on the address of propertyClass, which must therefore stay declared
    // before it; settings are held by pointer so that the address does not change.
    explicit Setting(const QString &name)
        : propertyClass(name, PropertyType::Enumeration, 0), value(&propertyClass, 1)
    {
    }
    PropertyClass propertyClass;
    EnvironmentPropertyValue value;
};

SourceControl::SourceControl() = default;
SourceControl::~SourceControl() = default;

SourceControl &SourceControl::instance()
{
    // Made at the first call and never deleted, so the log can still be reached while other static
    // objects are destroyed at exit.
    static SourceControl *const sourceControl = new SourceControl;
    return *sourceControl;
}

EnvironmentPropertyValue *SourceControl::immediateSetting(int code)
{
    const int index = baseOperation(code);
    // The code is first reduced to its base operation, and only the result is checked against the
    // array; an index outside it gives null. Later calls for the same operation return the same
    // setting.
    if (index < 0 || index >= OperationCount)
        return nullptr;
    std::unique_ptr<Setting> &setting = settings[index];
    if (!setting) {
        setting = std::make_unique<Setting>(sourceControlImmediateSettingName(index));
    }
    return &setting->value;
}

EnvironmentPropertyValue *SourceControl::createImmediateSettings()
{
    EnvironmentPropertyValue *last = nullptr;
    for (int code = 0; code < OperationCount; ++code)
        last = immediateSetting(code);
    return last;
}

void SourceControl::ensureLog()
{
    if (!versionControlLog)
        versionControlLog = std::make_unique<BuildLog>();
    // The log outlives main windows: a window made after its first use, or one that did not exist
    // then, gets its page too.
    if (corvelWindow && corvelWindow->outputWindow && !corvelWindow->outputWindow->findPage(QLatin1String(kLogName)))
        corvelWindow->registerLog(QLatin1String(kLogName), versionControlLog.get(), nullptr);
}

BuildLog *SourceControl::log()
{
    ensureLog();
    return versionControlLog.get();
}

bool SourceControl::groupOpen() const
{
    return versionControlLog && versionControlLog->groupItem();
}

BuildLogItem *SourceControl::beginGroup(const QString &text, int flags)
{
    return log()->beginGroup(text, flags | 0x10000000, -1);
}

void SourceControl::endGroup(const QString &text)
{
    log()->endGroup(text, QString());
}

void SourceControl::setProgressMaximum(int count)
{
    if (groupOpen())
        BuildLogItem::setProgressTotal(versionControlLog->groupItem(), count);
}

void SourceControl::setProgress(int step)
{
    if (groupOpen())
        versionControlLog->setProgress(versionControlLog->groupItem(), step);
    // The event pass does not depend on an open group. Steps 0, 200, 400 and so on qualify; user
    // input is held back so that no other action starts in the middle of the operation.
    if (step % 200 == 0 && QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SourceControl::showLog()
{
    ensureLog();
    if (!corvelWindow || !corvelWindow->outputWindow)
        return;
    corvelWindow->outputWindow->showLog(QLatin1String(kLogName));
    corvelWindow->showWindow(corvelWindow->outputWindow);
}

void SourceControl::runExtraCommand(const QString &name)
{
    showLog();
    // The open group is what makes runCommandWithInput() log the command line, so it is opened
    // before the provider runs and closed only after addFailure() has added its error.
    beginGroup(QStringLiteral("Running ") + name + QStringLiteral(" command "), 0x4000);
    if (!SourceCodeControlSystem::instance().executeExtra(name)) {
        askAfterSourceControlFailure(name + QStringLiteral(" failed"));
        addFailure();
    }
    endGroup(QString());
}

void SourceControl::addFailure()
{
    SourceCodeControlSystemProviderInterface *provider = sourceControlInterface;
    if (!provider)
        return;
    log()->addError(QString::fromLocal8Bit(provider->getLastErrorCommand()) + QStringLiteral(" returned ") +
                        QString::fromLocal8Bit(provider->getLastError()),
                    0x16c00000);
}

QString sourceControlFailureText(const QString &errorLabel)
{
    SourceCodeControlSystemProviderInterface *provider = sourceControlInterface;
    // Without a provider both texts are empty and only the labels remain, so the message can be
    // built at any time.
    const QString command = provider ? QString::fromLocal8Bit(provider->getLastErrorCommand()) : QString();
    const QString error = provider ? QString::fromLocal8Bit(provider->getLastError()) : QString();
    return QStringLiteral("Command:\n\n") + command + QStringLiteral("\n\n") + errorLabel +
           QStringLiteral(":\n\n") + error;
}

void reportSourceControlFailure()
{
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Source control operation failed"),
                          sourceControlFailureText(QStringLiteral("Error")), CorvelDialog::Ok);
}

bool askAfterSourceControlFailure(const QString &header)
{
    // True means Cancel, which is also the default button and the Escape key, so dismissing the
    // box by keyboard counts as Cancel.
    return CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), header,
                                 sourceControlFailureText(QStringLiteral("Returned")), CorvelDialog::Ok,
                                 CorvelDialog::Cancel | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton) ==
           CorvelDialog::Cancel;
}
