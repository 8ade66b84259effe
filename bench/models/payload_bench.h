#pragma once
// Each payload file registers a realistic reply (its bytes made once, deterministically) and how to
// decode it into records and write it back; main() turns every registered payload into the same set
// of benchmarks: the bare JSON parse, parse plus record decoding, decoding alone, and writing.

#include <functional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv::bench {

struct Payload {
    std::string name;
    // The reply's JSON text.
    std::function<std::string()> make;
    // Reads the parsed reply into records and returns something derived from them (kept alive so the
    // work is not optimised away).
    std::function<std::size_t(const ui::Json&)> decode;
    // Reads the parsed reply into records once and returns a function that writes them back as JSON
    // text and returns the text's size. Empty when the records have no writer.
    std::function<std::function<std::size_t()>(const ui::Json&)> prepareWrite;
};

std::vector<Payload>& payloads();

struct PayloadRegistration {
    explicit PayloadRegistration(Payload payload) { payloads().push_back(std::move(payload)); }
};

}  // namespace hv::bench
