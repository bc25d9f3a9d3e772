#pragma once
// Optional timing of the layer's operations: named counters that run only while the registry
// exists, and the table that reports them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ninja {

struct Metric {
    std::string name;
    int count = 0;
    int64_t total = 0;  // nanoseconds of the steady clock
};

class Metrics {
public:
    Metric *newMetric(const std::string &name);
    void report() const;

    // The process-wide registry, or null while timing is off.
    static Metrics *instance();
    static void switchOn();

private:
    std::vector<std::unique_ptr<Metric>> metrics;
};

// Times one run of an operation into its metric, if any.
class MetricTimer {
public:
    explicit MetricTimer(Metric *metric);
    ~MetricTimer();
    MetricTimer(const MetricTimer &) = delete;
    MetricTimer &operator=(const MetricTimer &) = delete;

private:
    Metric *metric;
    int64_t start = 0;
};

// The metric of a named operation when the registry exists, else null. Each call site keeps the
// answer of its first run in a function-local static, so a run pays for the lookup once.
Metric *newMetricIfOn(const char *name);

int64_t steadyNanoseconds();
int64_t steadyMilliseconds();
double elapsedSeconds(int64_t startNanoseconds);

}  // namespace ninja
