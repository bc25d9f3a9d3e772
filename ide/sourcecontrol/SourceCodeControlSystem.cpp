/*
 * Reads the provider list, loads the plug-in of each entry, and serves the plug-ins' callbacks.
 * loadProviders() must run before loadProviderPlugins(), which only walks the list; findProvider()
 * then picks a record by asking the loaded plug-ins, and setCurrentProvider() publishes its
 * interface in sourceControlInterface. A provider in turn calls runCommand() or
 * runCommandWithInput() to run its tool, reads the lines through standardOutput() and
 * standardError(), and must finish with them before the next command replaces the process that
 * holds them.
 */
#include "SourceCodeControlSystem.h"

#include "SourceCodeControlSystemProviderInterface.h"
#include "SourceControl.h"

#include "EnvironmentPropertyValue.h"
#include "PropertyClass.h"

#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <base/qtx/SharedLibraries.h>
#include <base/xml/XMLDocument.h>
#include <base/xml/XMLElement.h>
#include <build/builders/VCSProcess.h>
#include <build/log/BuildLog.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstring>

SourceCodeControlSystemProviderInterface *sourceControlInterface = nullptr;

namespace {

// Texts for the providers, which hand paths on to the operating system.
QByteArray providerText(const QString &text)
{
    return text.toLocal8Bit();
}

// Every "//" made one "/", then one leading "/" dropped.
void normaliseProviderPath(std::string &path)
{
    // Searching again from the start after each erase also shrinks longer runs: "///a//b" becomes
    // "/a/b" here, then "a/b" below.
    for (size_t at; (at = path.find("//")) != std::string::npos;)
        path.erase(at, 1);
    if (!path.empty() && path[0] == '/')
        path.erase(0, 1);
}

QString attributeText(const XMLElement *element, const char *name)
{
    const char *value = element->attribute(name);
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

SourceControlProvider::SourceControlProvider() = default;
SourceControlProvider::~SourceControlProvider() = default;

SourceCodeControlSystem::SourceCodeControlSystem() = default;

SourceCodeControlSystem::~SourceCodeControlSystem()
{
    if (sourceControlInterface && current && sourceControlInterface == current->interface)
        sourceControlInterface = nullptr;
    // The plug-ins stay loaded and their providers unreleased: texts they handed out may still be
    // read while the process ends.
}

SourceCodeControlSystem &SourceCodeControlSystem::instance()
{
    static SourceCodeControlSystem system;
    return system;
}

void SourceCodeControlSystem::loadProviders()
{
    // Without text or comments, so that the walks meet elements only.
    XMLDocument document(false);
    const QByteArray path = (QTx::installDirectory() + QStringLiteral("/bin/scproviders.xml")).toLocal8Bit();
    if (!document.load(path.constData()) || !document.root)
        return;
    for (XMLNode *node = document.root->firstChild; node; node = node->nextSibling) {
        auto *element = dynamic_cast<XMLElement *>(node);
        // The walk ends at the first node that is not an element rather than skipping it, which
        // relies on the document being loaded without text and comments.
        if (!element)
            break;
        auto provider = std::make_unique<SourceControlProvider>();
        provider->name = attributeText(element, "name");
        provider->dll = attributeText(element, "dll");
        provider->repositoryName = attributeText(element, "repositoryname");
        provider->browse = attributeText(element, "browse");
        for (XMLNode *child = element->firstChild; child; child = child->nextSibling) {
            auto *property = dynamic_cast<XMLElement *>(child);
            if (!property)
                break;
            if (qstrcmp(property->tagName, "property") != 0)
                continue;
            // The value is built on a pointer to its class, so the class is made first. Moving the
            // unique_ptrs moves ownership only; the objects stay where they are, and the raw
            // pointers in properties remain good.
            auto propertyClass = std::make_unique<PropertyClass>(property);
            propertyClass->setPage(QStringLiteral("Source Control"));
            auto value = std::make_unique<EnvironmentPropertyValue>(propertyClass.get(), 1);
            provider->properties.append(value.get());
            provider->classes.push_back(std::move(propertyClass));
            provider->values.push_back(std::move(value));
        }
        list.push_back(std::move(provider));
    }
}

QString SourceCodeControlSystem::expandMacros(const QString &text) const
{
    static const SystemMacros defaults;
    return (macroTable ? macroTable : &defaults)->replaceMacros(text);
}

void SourceCodeControlSystem::loadProviderPlugins()
{
    for (std::unique_ptr<SourceControlProvider> &provider : list)
        loadProviderPlugin(provider.get());
    setCurrentProvider(nullptr);
}

void SourceCodeControlSystem::loadProviderPlugin(SourceControlProvider *provider)
{
    // Loaded once: a second load would lose the handle and the provider the first one made.
    if (provider->library)
        return;
    // Only the installation's plug-ins run: the expanded name may lead into a folder below "bin",
    // never out of it, and a relative installation folder would make the working folder count.
    const QString bin = QDir::cleanPath(QTx::installDirectory() + QStringLiteral("/bin"));
    // The path is cleaned before it is compared: with "/opt/ide/bin", the name "../lib/x.so"
    // becomes "/opt/ide/lib/x.so" and is refused. The slash after the prefix also refuses
    // "/opt/ide/bin2/x.so".
    const QString path = QDir::cleanPath(bin + QLatin1Char('/') + expandMacros(provider->dll));
    if (!QDir::isAbsolutePath(bin) || !path.startsWith(bin + QLatin1Char('/')))
        return;
    provider->library = QTx::loadLibrary(QFile::encodeName(path).constData());
    if (!provider->library)
        return;
    auto allocate = reinterpret_cast<AllocateSourceCodeControlSystemInterfaceFunction>(
        QTx::resolveSymbol(provider->library, "AllocateSourceCodeControlSystemInterface"));
    if (!allocate)
        return;
    provider->interface = allocate();
    // When the factory makes nothing, the library is unloaded again, which clears the handle, so a
    // later call can try the load anew.
    if (!provider->interface) {
        unloadProviderPlugin(provider);
        return;
    }
    // The callbacks go in before the options, so a provider that reacts to an option can already
    // run its tool or log.
    provider->interface->init(this);
    for (EnvironmentPropertyValue *value : provider->properties) {
        QString text = value->value();
        if (value->propertyClass()->type() == PropertyType::FileName)
            text = expandMacros(text);
        provider->interface->setOption(providerText(value->propertyClass()->name()).constData(),
                                       providerText(text).constData());
    }
}

// The release function and the provider's own code live in the library, so the release comes
// before the unload. The current provider is not reset here: if this record is current, call
// setCurrentProvider(nullptr) first, or sourceControlInterface keeps pointing to the released
// object.
void SourceCodeControlSystem::unloadProviderPlugin(SourceControlProvider *provider)
{
    if (provider->library) {
        if (auto release = reinterpret_cast<ReleaseSourceCodeControlSystemInterfaceFunction>(
                QTx::resolveSymbol(provider->library, "ReleaseSourceCodeControlSystemInterface")))
            release(provider->interface);
        QTx::unloadLibrary(provider->library);
    }
    provider->library = nullptr;
    provider->interface = nullptr;
}

SourceControlProvider *SourceCodeControlSystem::findProvider(const QString &directory) const
{
    const QByteArray text = providerText(directory);
    for (const std::unique_ptr<SourceControlProvider> &provider : list)
        if (provider->interface && provider->interface->probeRepository(text.constData()))
            return provider.get();
    return nullptr;
}

void SourceCodeControlSystem::setCurrentProvider(SourceControlProvider *provider)
{
    // The record and the global interface change together here. A record whose plug-in failed to
    // load leaves the global null while current is set, which is why executeExtra() and extras()
    // test both.
    current = provider;
    sourceControlInterface = provider ? provider->interface : nullptr;
}

void SourceCodeControlSystem::settingChanged(const QString &name)
{
    for (const std::unique_ptr<SourceControlProvider> &provider : list) {
        if (!provider->interface)
            continue;
        for (EnvironmentPropertyValue *value : provider->properties)
            if (value->propertyClass()->name() == name)
                provider->interface->setOption(providerText(name).constData(), providerText(value->value()).constData());
    }
}

bool SourceCodeControlSystem::executeExtra(const QString &name)
{
    return current && current->interface && current->interface->executeExtra(providerText(name).constData());
}

QStringList SourceCodeControlSystem::extras() const
{
    QStringList names;
    if (!current || !current->interface)
        return names;
    std::list<const char *> offered;
    current->interface->getExtras(offered);
    for (const char *name : offered)
        names.append(QString::fromLocal8Bit(name));
    return names;
}

int SourceCodeControlSystem::runCommand(std::list<const char *> &words, const char *workingDirectory)
{
    std::list<const char *> noSettings;
    return runCommandWithInput(words, workingDirectory, noSettings, nullptr);
}

int SourceCodeControlSystem::runCommandWithInput(std::list<const char *> &words, const char *workingDirectory,
                                                 std::list<const char *> &environment, const char *standardInput)
{
    // The new process drops the previous one and with it the lines it collected, so references
    // from standardOutput() or standardError() end here.
    process = std::make_unique<SourceCodeControlSystemProcess>();
    const bool inDirectory = workingDirectory && *workingDirectory;
    if (SourceControl::instance().groupOpen()) {
        BuildLog *log = SourceControl::instance().log();
        QString line;
        bool password = false;
        for (const char *word : words) {
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) +
                    (password ? QStringLiteral("********") : QString::fromLocal8Bit(word));
            // Set after the word is appended, so it covers the next one: "svn --password abc info"
            // is logged as "svn --password ******** info". Only the log line is altered; the
            // process gets the real words.
            password = qstrcmp(word, "--password") == 0;
        }
        if (inDirectory)
            log->addMessage(QStringLiteral("cd ") + QString::fromLocal8Bit(workingDirectory), 0x10100400);
        log->addMessage(line, 0x10100400);
    }
    // The words go to the program as they are: none of them is read as a redirection.
    const std::vector<std::string> arguments(words.begin(), words.end());
    process->setEnvironment(std::vector<std::string>(environment.begin(), environment.end()));
    // Its own group, so that a time-out ends what it started too (a remote's helper, ssh).
    process->setOwnProcessGroup(true);
    // Raised before the start and lowered on each way out, because events handled in the loop
    // below may ask whether a command is running.
    running = true;
    // Standard input is always a pipe that ends at once after the text: a tool that asks never
    // waits for the IDE's terminal.
    if (process->start(arguments, {}, inDirectory ? workingDirectory : nullptr, true, true) < 0) {
        running = false;
        // A failed start looks to the provider like a tool that ran and failed: a line of output
        // and status 1.
        const std::string failed = std::string("cannot run ") + (words.empty() ? "" : words.front());
        process->outputLine(false, failed.c_str(), failed.size());
        return 1;
    }
    if (standardInput)
        process->writeInput(standardInput, unsigned(strlen(standardInput)));
    process->closeInput();
    QElapsedTimer timer;
    timer.start();
    int status = -1;
    while (timer.elapsed() <= CommandTimeout) {
        if (process->poll(status) == 0) {
            running = false;
            return status;
        }
        // Repaints and timers go on while the tool works, but keys and clicks wait, so the user
        // cannot start a second command that would replace process inside this loop. Without an
        // application object there are no events to handle and the loop just polls.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // A tool that hangs (a remote that does not answer) is ended, not left running behind the IDE.
    process->kill();
    const char timedOut[] = "command timed-out";
    // The array's size counts the closing NUL, hence 17 characters instead of 18. The process
    // object is kept so that the provider can still read this line.
    process->outputLine(false, timedOut, sizeof timedOut - 1);
    running = false;
    return 1;
}

std::list<char *> &SourceCodeControlSystem::standardOutput()
{
    // Before the first command there is no process; the empty member list is returned then, so
    // callers need no null test.
    return process ? process->standardOutputLines : noLines;
}

std::list<char *> &SourceCodeControlSystem::standardError()
{
    return process ? process->standardErrorLines : noLines;
}

void SourceCodeControlSystem::log(const char *text)
{
    SourceControl::instance().log()->addMessage(QString::fromLocal8Bit(text), 0x100400);
}

bool SourceCodeControlSystem::relativePath(std::string &base, std::string &path, std::string &relative)
{
    normaliseProviderPath(base);
    normaliseProviderPath(path);
    if (base == path) {
        relative.clear();
        return true;
    }
    // With base "/srv//repo" and path "/srv/repo/src/a.c", the normalised texts are "srv/repo" and
    // "srv/repo/src/a.c", giving "src/a.c". The slash test keeps "srv/repo2/a.c" from matching.
    // The base must not end in a slash, since the character after it is the one tested; on false,
    // relative is left as it was.
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/') {
        relative = path.substr(base.size() + 1);
        return true;
    }
    return false;
}

void SourceCodeControlSystem::showLog()
{
    SourceControl::instance().showLog();
}

void SourceCodeControlSystem::setProgress(int step)
{
    SourceControl::instance().setProgress(step);
}
