#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

// Processor time of this process in milliseconds, which a loaded machine stretches less than the wall
// clock.
inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Median, least and greatest of several runs' figures.
struct Spread {
    double median = 0;
    double least = 0;
    double greatest = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}
