#include "InstalledPackageQuery.h"

namespace {

class NoPackages : public InstalledPackageQuery
{
public:
    bool isPackageInstalled(const QString &) const override { return false; }
};

const InstalledPackageQuery *&installedQuery()
{
    static const InstalledPackageQuery *query = nullptr;
    return query;
}

} // namespace

InstalledPackageQuery::~InstalledPackageQuery()
{
    if (installedQuery() == this)
        installedQuery() = nullptr;
}

const InstalledPackageQuery *InstalledPackageQuery::current()
{
    static const NoPackages fallback;
    return installedQuery() ? installedQuery() : &fallback;
}

void InstalledPackageQuery::install(const InstalledPackageQuery *query)
{
    installedQuery() = query;
}
