#pragma once
// The full extended configuration the transfer benchmarks move: 64 SDI-12
// and 64 internal rows with labels, 100 timed and 40 random format rows, 30
// triggers, 20 equations and 64 min/max/average rows, on firmware 1.53.

#include "common/SampleConfigFile.h"
#include "common/SampleConfigs.h"

#include <string>

namespace tavin::bench {

inline XmtrConfig FullConfig() {
    return test::SampleConfig({64, 64, 100, 40, 30, 20, 64});
}

// Writes it as a configuration file, for a simulator to hold.
inline void SaveFullConfig(const std::string& path) {
    test::SaveSampleConfig(path, FullConfig());
}

} // namespace tavin::bench
