#include "SARIFLog.h"

namespace SARIF {

Log::Log(const QString &text) : JSON::Value(text) {}

} // namespace SARIF
