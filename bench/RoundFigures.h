#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// What the plain benchmark programs print: a figure over several rounds as its median with
// its min and max, and the machine's load beside it.

// The load averages over 1, 5 and 15 minutes.
inline std::string machineLoad() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Spread {
    double median, min, max;
};

inline Spread spread(std::vector<double> v) {
    if (v.empty()) {
        return {0, 0, 0};
    }
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

// The fastest and the slowest round, for Google Benchmark's ComputeStatistics("min"/"max").
inline double smallestRound(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
inline double largestRound(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// "12.3 (11.9 to 13.0)"
inline std::string shown(const Spread& s, int decimals) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f to %.*f)", decimals, s.median, decimals, s.min,
                  decimals, s.max);
    return text;
}
