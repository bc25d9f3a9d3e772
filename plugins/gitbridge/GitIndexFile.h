#pragma once
// What a repository's index tells before git is asked: whether it can hold a submodule at all. A
// listing of the submodules of an index without one is known beforehand (no lines, success), and
// costs as much as the status itself on a large tree.
#include <string>

namespace GitIndexFile {

// False only when the index of the repository whose work tree is the root was read whole and holds
// no submodule entry; an index this cannot read through (another hash, a split or sparse index, a
// linked work tree, a damaged file) may hold one.
bool mayHoldSubmodules(const std::string &root);

} // namespace GitIndexFile
