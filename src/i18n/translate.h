#pragma once
// Translated texts by dotted key: see i18n.h.
#include "src/i18n/i18n.h"
