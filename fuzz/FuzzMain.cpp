// One fuzzing program per reader: PIMBO_FUZZ_TARGET names the entry (see FuzzTargets.hpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "fuzz/FuzzTargets.hpp"

// Millions of log lines would only slow the search; PIMBO_FUZZ_LOG=1 shows them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(std::getenv("PIMBO_FUZZ_LOG") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::PIMBO_FUZZ_TARGET(data, size);
}
