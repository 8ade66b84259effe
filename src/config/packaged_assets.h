#pragma once
// The application's packaged assets: the folder HV_ASSETS_DIR names, else the assets folder found
// beside the executable or in the source tree (the same search as the fonts).

#include "toolkit/platform/asset_bundle.h"

namespace hv {

// The process-wide bundle, created on first use.
ui::AssetBundle& packagedAssets();

}  // namespace hv
