#include "InstalledPackageQuery.h"

InstalledPackageQuery::~InstalledPackageQuery() = default;
