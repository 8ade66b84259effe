#include "src/design_system/art/logo_art.h"

#include "src/design_system/art/art_path.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/paint.h"

namespace hv {

const std::vector<LogoPath>& HvLogoArt::paths() {
    static const std::vector<LogoPath> paths = [] {
        std::vector<LogoPath> out;
        out.reserve(kLogoPathSources.size());
        for (const LogoPathSource& source : kLogoPathSources) {
            out.push_back(LogoPath{parseArtPath(source.text), ui::Color(source.argb), source.part});
        }
        return out;
    }();
    return paths;
}

const std::vector<ui::Path>& HvLogoArt::ballPaths() {
    static const std::vector<ui::Path> paths{parseArtPath(kLogoBallPathSource)};
    return paths;
}

const ui::PicturePtr& HvLogoArt::picture() {
    static const ui::PicturePtr picture = [] {
        ui::PictureRecorder recorder;
        {
            ui::Canvas canvas(recorder, ui::Rect::fromLTWH(0, 0, kArtboard, kArtboard));
            ui::Paint paint;
            paint.isAntiAlias = true;
            for (const LogoPath& p : paths()) {
                paint.color = p.color;
                canvas.drawPath(p.path, paint);
            }
        }
        return recorder.endRecording();
    }();
    return picture;
}

const LogoPartArt* logoPartArt(std::string_view name) {
    for (const LogoPartArt& row : kLogoPartArt) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

}  // namespace hv
