// The main window's side of the script engine: the global object "Corvel" and its members.
#include "CorvelWindow.h"

#include <base/core/HException.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemServices.h>
#include <script/hosts/BinaryFileESClass.h>
#include <script/hosts/DebugObject.h>
#include <scripthost/BuildESClass.h>
#include <scripthost/BuiltinScript.h>
#include <scripthost/DebugScriptObjectClass.h>
#include <scripthost/JavaScriptCorvelObject.h>
#include <script/hosts/ZuvikSysESClass.h>
#include <script/ESContext.h>
#include <script/ESMemberDescriptor.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/hosts/QObjectESClass.h>

#include <initializer_list>

namespace {
enum Member { Delay, SetError, MemberCount };

struct MemberText {
    const char *name;
    const char *qualifiedName;
};
const MemberText kMembers[MemberCount] = {{"Delay", "Corvel.prototype.Delay"},
                                          {"SetError", "Corvel.prototype.SetError"}};

// The attribute that keeps a script from deleting the global.
constexpr uint32_t kDontDelete = 2;
} // namespace

void CorvelWindow::registerScriptObjects(ESContext *context)
{
    install(context);
    installBuiltinScript(builtinScript, context, 0, nullptr);
    installDebugScriptObject(context, debugScriptClass);
    for (ESClass *scriptClass : std::initializer_list<ESClass *>{sysScriptClass, binaryFileScriptClass, buildScriptClass})
        scriptClass->install(context);
    if (!scriptObject)
        scriptObject = new QObjectESClass("corvel", createJavaScriptObject(this));
    scriptObject->install(context);
}

QObject *CorvelWindow::javaScriptObject() const
{
    return scriptObject ? scriptObject->object() : nullptr;
}

QObject *CorvelWindow::createJavaScriptObject(QObject *parent)
{
    return new JavaScriptCorvelObject(parent, this);
}

ESObjectRecord *CorvelWindow::install(ESContext *context)
{
    ESObjectRecord *object = context->newPlainObject();
    const ESValue value = esObjectValue(object);
    context->put(context->globalObject, kDontDelete, esInternName(QStringLiteral("Corvel")), &value);
    for (int i = 0; i < MemberCount; ++i) {
        ESMemberDescriptor descriptor;
        esDefineBuiltinMember(&descriptor, kMembers[i].name, kMembers[i].qualifiedName, 1, 0, i, nullptr);
        context->newBuiltinFunction(object, &descriptor, context->functionPrototype, this);
    }
    if (ESNativeGlobal *global = context->nativeGlobal())
        global->addLoadDirectory(QTx::installDirectory());
    return object;
}

void CorvelWindow::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    switch (function->memberId) {
    case Delay:
        // A negative delay is none; the sleep takes any 32-bit count of milliseconds whole.
        QTx::sleepMilliseconds(context->toInt32(esArgument(argc, argv, 0)));
        argv[0] = ESValue();
        break;
    case SetError:
        throw HException(context->toString(esArgument(argc, argv, 0), 10).toLocal8Bit().toStdString());
    default:
        break;
    }
}

void CorvelWindow::evaluateScript(const QString &fileName, const QString &text)
{
    // The file name lets an error's "Go To" open the script at the failing line.
    try {
        scriptSystem()->runScript(text, true, fileName, QString(), QString());
    } catch (const HException &error) {
        // A host object ended the run with an error of its own (SetError, the nesting limit).
        displayError(QString::fromLocal8Bit(error.message.c_str()));
    }
}
