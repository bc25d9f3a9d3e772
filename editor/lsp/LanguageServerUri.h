#pragma once
// The "file://" URIs that name documents to a language server, and back.
#include <base/core/Path.h>

#include <QString>

namespace LanguageServer {

QString fileNameToUri(const Path &path);
// Empty for a text that is no file URI.
Path uriToFileName(const QString &uri);

} // namespace LanguageServer
