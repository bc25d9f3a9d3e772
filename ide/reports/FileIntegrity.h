#pragma once
// The integrity of one installed file against the CRC-32 its manifest gives, as a report line's
// ending: empty when the file is as installed.
#include <QString>

namespace FileIntegrity {

// ": NO CRC-32 IN MANIFEST", ": INVALID CRC-32 IN MANIFEST", ": MISSING", ": UNREADABLE" or
// ": MODIFIED (read 0x... expected 0x...)"; the expected text may lack its "0x" and be of any case.
QString problem(const QString &path, const QString &expectedText);
// The same for a checksum already read as a number.
QString problem(const QString &path, quint32 expected);

} // namespace FileIntegrity
