#pragma once
// The protocol's small name tables that the server's users share: language identifiers,
// diagnostic severities, symbol kinds and the groups the outline sorts symbols into.
#include <QString>

namespace LanguageServer {

// "c" for kinds 1 and 3, "cpp" for 2, empty otherwise.
QString languageId(int kind);
QString diagnosticSeverityName(int severity);
QString symbolKindName(int kind);
// The caption of the kind's group, empty for kinds that have none.
QString symbolKindGroupName(int kind);
// The icon name of the kind's group in the embedded icon set, empty for kinds that have none.
QString symbolKindIcon(int kind);

} // namespace LanguageServer
