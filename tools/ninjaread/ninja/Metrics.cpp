#include "Metrics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ninja {

static std::unique_ptr<Metrics> &registry()
{
    static std::unique_ptr<Metrics> metrics;
    return metrics;
}

Metrics *Metrics::instance()
{
    return registry().get();
}

void Metrics::switchOn()
{
    if (!registry())
        registry().reset(new Metrics);
}

Metric *Metrics::newMetric(const std::string &name)
{
    metrics.emplace_back(new Metric);
    metrics.back()->name = name;
    return metrics.back().get();
}

void Metrics::report() const
{
    int width = 0;
    for (const auto &metric : metrics)
        width = std::max(width, int(metric->name.size()));
    std::printf("%-*s\t%-6s\t%-9s\t%s\n", width, "metric", "count", "avg (us)", "total (ms)");
    for (const auto &metric : metrics) {
        const int64_t micros = metric->total / 1000;
        const double average = metric->count ? double(micros) / metric->count : 0.0;
        std::printf("%-*s\t%-6d\t%-8.1f\t%.1f\n", width, metric->name.c_str(), metric->count, average,
                    double(micros) / 1000);
    }
}

Metric *newMetricIfOn(const char *name)
{
    Metrics *metrics = Metrics::instance();
    return metrics ? metrics->newMetric(name) : nullptr;
}

MetricTimer::MetricTimer(Metric *metric) : metric(metric)
{
    if (metric)
        start = steadyNanoseconds();
}

MetricTimer::~MetricTimer()
{
    if (!metric)
        return;
    metric->count++;
    metric->total += steadyNanoseconds() - start;
}

int64_t steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t steadyMilliseconds()
{
    return steadyNanoseconds() / 1000000;
}

double elapsedSeconds(int64_t startNanoseconds)
{
    return double((steadyNanoseconds() - startNanoseconds) / 1000) * 0.000001;
}

}  // namespace ninja
