// Fuzz target for the Json reader and writer: any input either fails with JsonFormatError or reads
// into a value whose written form reads back to an equal value and the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ui::Json value;
    try {
        value = ui::Json::parse(text);
    } catch (const ui::JsonFormatError&) {
        return 0;
    }
    std::string written;
    try {
        written = value.dump();
    } catch (const ui::JsonTypeError&) {
        return 0;  // numbers beyond the double range read as infinity and cannot be written
    }
    const ui::Json again = ui::Json::parse(written);
    if (!(again == value) || again.dump() != written) std::abort();
    return 0;
}
