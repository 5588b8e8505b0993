// Runs a parameterised suite through each block search of the matcher, forced in turn:
// the program uses only the widest one this processor offers. A suite derives its own
// fixture from ForcedSearchPath and instantiates it with RUN_ON_EVERY_SEARCH_PATH.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fendrik/core/occurrence_count.h"

class ForcedSearchPath : public testing::TestWithParam<ByteSearchPath> {
protected:
    void SetUp() override {
        if (!UseByteSearchPath(GetParam())) GTEST_SKIP() << "this processor has no such path";
    }
    void TearDown() override { UseByteSearchPath(ByteSearchPath::Fastest); }
};

inline std::string SearchPathName(const testing::TestParamInfo<ByteSearchPath>& info) {
    switch (info.param) {
    case ByteSearchPath::Avx2: return "Avx2";
    case ByteSearchPath::Sse2: return "Sse2";
    case ByteSearchPath::Plain: return "Plain";
    default: return "Fastest";
    }
}

#define RUN_ON_EVERY_SEARCH_PATH(prefix, fixture)                                           \
    INSTANTIATE_TEST_SUITE_P(                                                               \
        prefix, fixture,                                                                    \
        testing::Values(ByteSearchPath::Avx2, ByteSearchPath::Sse2, ByteSearchPath::Plain), \
        SearchPathName)
