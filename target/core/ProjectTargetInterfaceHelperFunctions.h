#pragma once
// The host callbacks that need only a project system and the script engine: macros, address
// and size texts, and the "TargetInterface" script class whose native functions reach the
// connected target. Hosts derive from it and supply the log, progress and questions.
#include "TargetInterfaceHelperFunctions.h"

#include "script/ESClass.h"

class ProjectElement;
class StandardProjectSystem;
class TargetInterface;

class ProjectTargetInterfaceHelperFunctions : public TargetInterfaceHelperFunctions, public ESClass
{
public:
    explicit ProjectTargetInterfaceHelperFunctions(StandardProjectSystem *projectSystem);

    // The project and configuration whose macros are expanded.
    void setProject(ProjectElement *project, const QString &configuration);
    // The target whose callScriptFunction the script object's functions reach; null for none.
    void setConnectedTarget(TargetInterface *target) { connectedTarget = target; }
    // Installs the object "TargetInterface" in the context with the connected target's functions.
    ESObjectRecord *installScriptObject(ESContext *context);
    // Forwards a script call to the connected target; false when there is none.
    virtual bool callTarget(ESContext *context, const TargetScriptCall &call, ESValue *result);

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    QString expandMacros(const QString &text) override;
    QString expandMacrosNoDefaults(const QString &text) override;
    QString expandMacrosWith(const QString &text, const QStringList &macros) override;
    QString formatAddress(uint64_t address) override;
    QString formatSize(uint32_t bytes) override;
    void registerScriptFunction(ESContext *context, ESObjectRecord *object, const char *name,
                                const char *qualifiedName, int argumentCount, int flags, int id,
                                const char *helpText) override;
    int callId(const TargetScriptCall &call) override;
    void setUndefined(ESValue *result) override;
    void setBoolean(ESValue *result, bool value) override;
    void setNumber(ESValue *result, uint32_t value) override;
    void setUnsigned64(ESValue *result, uint64_t value, int byteOrder) override;
    void setString(ESValue *result, const QString &text) override;
    bool argBoolean(const TargetScriptCall &call, int index) override;
    uint64_t argUnsigned(const TargetScriptCall &call, int index, int byteOrder) override;
    int argByte(const TargetScriptCall &call, int index) override;
    QString argString(const TargetScriptCall &call, int index) override;
    void setByteArray(ESValue *result, const unsigned char *data, uint32_t size) override;
    unsigned char *argByteArray(const TargetScriptCall &call, int index, uint32_t &size) override;
    void freeByteArray(unsigned char *buffer) override;
    void setUint16Array(ESValue *result, const uint16_t *data, uint32_t count) override;
    uint16_t *argUint16Array(const TargetScriptCall &call, int index, uint32_t &count) override;
    void freeUint16Array(uint16_t *buffer) override;
    void setUint32Array(ESValue *result, const uint32_t *data, uint32_t count) override;
    uint32_t *argUint32Array(const TargetScriptCall &call, int index, uint32_t &count) override;
    void freeUint32Array(uint32_t *buffer) override;

protected:
    // The script text preceded by the definition of the global array "arguments", the argument
    // texts in order, through which a script run with arguments reads them.
    static QString scriptWithArguments(const QString &text, const QStringList &arguments);

    StandardProjectSystem *projectSystem;
    ProjectElement *project = nullptr;
    QString configuration;

private:
    ESValue argument(const TargetScriptCall &call, int index) const;

    TargetInterface *connectedTarget = nullptr;
    // The context of the call under way: results that are arrays are made in it.
    ESContext *callContext = nullptr;
};
