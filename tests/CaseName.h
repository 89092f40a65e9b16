#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A parameterised case's test name from its `what` description, so names read the same in every
// build: every character that is not a letter or a digit becomes an underscore.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char ch : std::string(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}
