// Fuzz target for the record readers and writers: every record reads any JSON value (the strict
// readers may refuse it with an exception), what a lenient record writes reads back to the same text,
// and every derived value of the records is computed from it (models_derived.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "src/api/models/model_registry.h"
#include "tests/fuzz/models_derived.h"
#include "toolkit/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::Json value;
    try {
        value = ui::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ui::JsonFormatError&) {
        return 0;
    }
    for (const auto& record : hv::model_registry::allRecords()) {
        ui::Json input = value;
        try {
            if (record.preshape != nullptr) input = record.preshape(input);
            if (record.read != nullptr) record.read(input);
            if (record.readWrite == nullptr) continue;
            const ui::Json once = record.readWrite(input);
            const std::string text = once.dump();
            if (record.readWrite(once).dump() != text) std::abort();
        } catch (const ui::JsonTypeError&) {
            // A number read from the text "NaN" or beyond the double range cannot be written.
        } catch (const std::exception&) {
            if (!record.strict) throw;  // a lenient reader must never fail
        }
    }
    hv::fuzzing::probeDerivedValues(value);
    return 0;
}
