#pragma once
// Which links a page may have the IDE obey: commands of the IDE itself ("sw:", "action:",
// "project:", "external-file:", "external-redirect:") only from the suite's own pages.
#include <QString>

namespace LinkPolicy {

// A link that runs a command of the IDE rather than showing something.
bool isCommandLink(const QString &address);
// A page the suite made or installed: a generated page ("dynamic:", "help:", "search:") or a file
// inside the installation folder, links and ".." resolved.
bool isSuitePage(const QString &pageAddress, const QString &installDirectory);
// Whether a link on that page may be followed.
bool allows(const QString &pageAddress, const QString &link, const QString &installDirectory);

} // namespace LinkPolicy
