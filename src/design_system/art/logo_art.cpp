#include "src/design_system/art/logo_art.h"

#include "src/design_system/art/hv_art.h"

namespace hv {

const ui::PicturePtr& HvLogoArt::picture() {
    static const ui::PicturePtr picture = [] {
        const ui::Rect board = ui::Rect::fromLTWH(0, 0, kArtboard, kArtboard);
        ui::PictureRecorder recorder;
        {
            ui::Canvas canvas(recorder, board);
            HvArtPainter::paint(canvas, board, HvArt::hvLogo, HvArtColors::authored());
        }
        return recorder.endRecording();
    }();
    return picture;
}

}  // namespace hv
