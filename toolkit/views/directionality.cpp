#include "toolkit/views/directionality.h"

namespace ui {

UI_INSTANTIATE_MAKE(Directionality);

}  // namespace ui
