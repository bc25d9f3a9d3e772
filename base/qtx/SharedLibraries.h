#pragma once
// The dynamic loader as the plug-in hosts use it.

namespace QTx {

// Lazy binding; null on failure, with the reason in `libraryError`.
void *loadLibrary(const char *fileName);
// The loader's text for the last failure, null when there was none since the last call.
const char *libraryError();
void *resolveSymbol(void *handle, const char *symbol);
int unloadLibrary(void *handle);

} // namespace QTx
