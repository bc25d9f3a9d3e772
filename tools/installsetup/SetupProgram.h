#pragma once
// The setup program inside the installer: copies the installation out of the main archive in the
// installer file into its folder and records the installation there ("bin/IConf.xml").
#include <QStringList>

namespace SetupProgram {

// The main archive's member listing the links that lead out of the installation (the toolchain's),
// one "name<TAB>target" a line; the setup program makes them and leaves the member out.
inline constexpr char outsideLinksMember[] = ".outside_links";

// The main archive's member listing the installation's empty folders, which a package archive
// holds no member for, one relative name a line; the setup program makes them and leaves the member out.
inline constexpr char emptyFoldersMember[] = ".empty_folders";

// "--data-file FILE --data-offset HEX" (from the installer), "--copy-files-to DIR" (default
// "$HOME/quenmark"), "--quiet" and "--help"; the exit status.
int run(const QStringList &arguments);

} // namespace SetupProgram
