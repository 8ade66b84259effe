#pragma once
// Every derived value of the records (sums, counts, clocks, groupings, rosters), computed from one
// fuzz input: read as each record that has derived values, and as the numbers and texts they take.

#include "toolkit/core/json.h"

namespace hv::fuzzing {

// Never throws for a lenient record; the strict readers' refusals are caught.
void probeDerivedValues(const ui::Json& value);

}  // namespace hv::fuzzing
