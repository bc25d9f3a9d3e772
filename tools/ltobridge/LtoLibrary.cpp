#include "LtoLibrary.h"

#include "base/qtx/SharedLibraries.h"

namespace {

template <class Function> bool resolve(void *handle, const char *name, Function &function, QString &error)
{
    function = reinterpret_cast<Function>(QTx::resolveSymbol(handle, name));
    if (!function && error.isEmpty())
        error = QStringLiteral("%1 not found in the LTO library").arg(QLatin1String(name));
    return function != nullptr;
}

} // namespace

bool LtoLibrary::bind(const QString &path, QString &error)
{
    handle = QTx::loadLibrary(path.toLocal8Bit().constData());
    if (!handle) {
        error = QStringLiteral("failed to load %1").arg(path);
        return false;
    }
    error.clear();
    resolve(handle, "lto_get_version", getVersion, error);
    resolve(handle, "lto_module_is_object_file_in_memory", moduleIsObjectFileInMemory, error);
    resolve(handle, "lto_module_create_from_memory", moduleCreateFromMemory, error);
    resolve(handle, "lto_module_dispose", moduleDispose, error);
    resolve(handle, "lto_module_get_num_symbols", moduleGetNumSymbols, error);
    resolve(handle, "lto_module_get_symbol_name", moduleGetSymbolName, error);
    resolve(handle, "lto_module_get_symbol_attribute", moduleGetSymbolAttribute, error);
    resolve(handle, "lto_codegen_create", codegenCreate, error);
    resolve(handle, "lto_codegen_dispose", codegenDispose, error);
    resolve(handle, "lto_codegen_add_module", codegenAddModule, error);
    resolve(handle, "lto_codegen_set_debug_model", codegenSetDebugModel, error);
    resolve(handle, "lto_codegen_set_cpu", codegenSetCpu, error);
    resolve(handle, "lto_codegen_add_must_preserve_symbol", codegenAddMustPreserveSymbol, error);
    resolve(handle, "lto_codegen_set_assembler_args", codegenSetAssemblerArgs, error);
    resolve(handle, "lto_codegen_compile", codegenCompile, error);
    resolve(handle, "lto_codegen_debug_options", codegenDebugOptions, error);
    getErrorMessage = reinterpret_cast<const char *(*)()>(QTx::resolveSymbol(handle, "lto_get_error_message"));
    return error.isEmpty();
}
