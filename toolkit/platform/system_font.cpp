#include "toolkit/platform/system_font.h"

namespace ui {

SystemFontChanges& systemFontChanges() {
    static SystemFontChanges* changes = new SystemFontChanges();
    return *changes;
}

}  // namespace ui
