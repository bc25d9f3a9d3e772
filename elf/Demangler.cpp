#include "Demangler.h"

#include <cstdlib>
#include <cstring>
// The C library declares basename already; libiberty must not declare it a second time.
#define HAVE_DECL_BASENAME 1
#include <libiberty/demangle.h>

QString demangleSymbolName(const char *name, bool withParameters)
{
    if (!name)
        return QString();
    if (std::strncmp(name, "_Z", 2) == 0 || std::strncmp(name, "__Z", 3) == 0) {
        const int options = DMGL_GNU_V3 | DMGL_TYPES | (withParameters ? DMGL_PARAMS : 0);
        if (char *result = cplus_demangle(name, options)) {
            const QString text = QString::fromLatin1(result);
            std::free(result);
            return text;
        }
    }
    return QString::fromLatin1(name);
}
