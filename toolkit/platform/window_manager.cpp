#include "toolkit/platform/window_manager.h"

namespace ui {

const char* toString(WindowEvent event) {
    switch (event) {
        case WindowEvent::move:
            return "move";
        case WindowEvent::moved:
            return "moved";
        case WindowEvent::resize:
            return "resize";
        case WindowEvent::resized:
            return "resized";
        case WindowEvent::maximize:
            return "maximize";
        case WindowEvent::unmaximize:
            return "unmaximize";
        case WindowEvent::minimize:
            return "minimize";
        case WindowEvent::restore:
            return "restore";
        case WindowEvent::enterFullScreen:
            return "enter-full-screen";
        case WindowEvent::leaveFullScreen:
            return "leave-full-screen";
        case WindowEvent::focus:
            return "focus";
        case WindowEvent::blur:
            return "blur";
        case WindowEvent::closeRequested:
            return "close";
    }
    return "unknown";
}

}  // namespace ui
