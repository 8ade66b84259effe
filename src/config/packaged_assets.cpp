#include "src/config/packaged_assets.h"

#include <QDir>

#include "toolkit/painting/font_registry.h"

namespace hv {

ui::AssetBundle& packagedAssets() {
    static auto* bundle = [] {
        QString root = qEnvironmentVariable("HV_ASSETS_DIR");
        if (root.isEmpty() || !QDir(root).exists()) root = ui::FontRegistry::locateAssetsDirectory().value_or("assets");
        return new ui::PackagedAssetBundle(root.toStdString());
    }();
    return *bundle;
}

}  // namespace hv
