#include "ContainerHelpers.h"

namespace QTx {

void sortDescending(QStringList &list)
{
    std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) { return b < a; });
}

} // namespace QTx
