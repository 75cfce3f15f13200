#pragma once
// What the benchmarks' reports share: the machine's load beside the figures (the machine may be
// shared), the process's resident size, and a console report that keeps each run's time and
// load by the benchmark's name.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zentyr::bench {

// The 1, 5 and 15 minute load averages, or "unknown".
inline std::string loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? (fields[0] + " " + fields[1] + " " + fields[2]).toStdString() : "unknown";
}

// The process's resident bytes now; 0 when they cannot be read.
inline double residentBytes()
{
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

// The console report; each run's adjusted real time and the load after it are kept under the
// benchmark's name up to `nameEnd` ("/" drops the arguments, "/iterations" keeps them).
class TimingReporter : public benchmark::ConsoleReporter {
public:
    explicit TimingReporter(std::string nameEnd) : m_nameEnd(std::move(nameEnd)) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find(m_nameEnd));
            m_times[name] = run.GetAdjustedRealTime();
            m_loads[name] = loadAverage();
        }
        ConsoleReporter::ReportRuns(runs);
    }

protected:
    std::map<std::string, double> m_times;
    std::map<std::string, std::string> m_loads;

private:
    std::string m_nameEnd;
};

}  // namespace zentyr::bench
