#pragma once
// Media data: what the window tells its subtree about itself (logical size, device pixel ratio, safe
// areas, keyboard insets, the user's text size, reduced motion, brightness, gesture settings).
//
// MediaQuery is an inherited model with one aspect per field, so a view that reads only the size
// (MediaQuery::sizeOf) is not rebuilt when the text scaler changes. A subtree can override fields by
// wrapping itself in another MediaQuery with a modified copy:
//
//   MediaQueryData d = MediaQuery::of(context);
//   d.disableAnimations = d.disableAnimations || lowTier;
//   return make<MediaQuery>({.data = d, .child = content});
//
// The `...Of` helpers register a dependency on their aspect only and fall back to a neutral value when
// there is no MediaQuery above (size zero, ratio 1, no text scaling, animations on, light).

#include <optional>
#include <set>
#include <string>

#include "toolkit/gestures/constants.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/text_scaler.h"
#include "toolkit/views/inherited.h"

namespace ui {

struct ViewConfiguration;

enum class Brightness { light, dark };
enum class Orientation { portrait, landscape };

struct MediaQueryData {
    // Logical pixels.
    Size size = {};
    double devicePixelRatio = 1.0;
    TextScaler textScaler = {};
    Brightness platformBrightness = Brightness::light;
    // Parts of the window the system partly covers (notches, status bars), minus the view insets.
    EdgeInsets padding = {};
    // Parts fully covered by the system (an on-screen keyboard).
    EdgeInsets viewInsets = {};
    EdgeInsets systemGestureInsets = {};
    // The padding as reported, unaffected by view insets.
    EdgeInsets viewPadding = {};
    bool alwaysUse24HourFormat = false;
    bool accessibleNavigation = false;
    bool invertColors = false;
    bool highContrast = false;
    // The user asked for reduced motion.
    bool disableAnimations = false;
    bool boldText = false;
    DeviceGestureSettings gestureSettings = {};

    // Size and ratio of a window's view; the other fields keep their defaults.
    static MediaQueryData fromViewConfiguration(const ViewConfiguration& configuration);

    Orientation orientation() const {
        return size.width > size.height ? Orientation::landscape : Orientation::portrait;
    }

    // A copy with the given sides of padding, view padding (and view insets) set to zero.
    MediaQueryData removePadding(bool left, bool top, bool right, bool bottom) const;
    MediaQueryData removeViewInsets(bool left, bool top, bool right, bool bottom) const;
    MediaQueryData removeViewPadding(bool left, bool top, bool right, bool bottom) const;

    bool operator==(const MediaQueryData&) const = default;
    std::string toString() const;
};

// What a dependant of a MediaQuery reads; only changes to those fields rebuild it.
enum class MediaQueryAspect {
    size,
    width,
    height,
    orientation,
    devicePixelRatio,
    textScaler,
    platformBrightness,
    padding,
    viewInsets,
    systemGestureInsets,
    viewPadding,
    alwaysUse24HourFormat,
    accessibleNavigation,
    invertColors,
    highContrast,
    disableAnimations,
    boldText,
    gestureSettings,
};

struct MediaQueryProps {
    MediaQueryData data = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class MediaQuery final : public InheritedModel<MediaQueryAspect> {
public:
    using Props = MediaQueryProps;
    explicit MediaQuery(Props p) : InheritedModel(p.key, p.child), data_(std::move(p.data)) {}
    const MediaQueryData& data() const { return data_; }

    bool updateShouldNotify(const InheritedView& oldView) const override;
    bool updateShouldNotifyDependent(const InheritedModel<MediaQueryAspect>& oldView,
                                     const std::set<MediaQueryAspect>& dependencies) const override;

    // The nearest data, depending on every field. `of` throws std::logic_error when there is none.
    static const MediaQueryData& of(BuildContext& context);
    static const MediaQueryData* maybeOf(BuildContext& context);

    // One field each, depending on that field only.
    static std::optional<Size> maybeSizeOf(BuildContext& context);
    static Size sizeOf(BuildContext& context);
    static double widthOf(BuildContext& context);
    static double heightOf(BuildContext& context);
    static Orientation orientationOf(BuildContext& context);
    static std::optional<double> maybeDevicePixelRatioOf(BuildContext& context);
    static double devicePixelRatioOf(BuildContext& context);
    static std::optional<TextScaler> maybeTextScalerOf(BuildContext& context);
    static TextScaler textScalerOf(BuildContext& context);
    static Brightness platformBrightnessOf(BuildContext& context);
    static EdgeInsets paddingOf(BuildContext& context);
    static EdgeInsets viewInsetsOf(BuildContext& context);
    static EdgeInsets systemGestureInsetsOf(BuildContext& context);
    static EdgeInsets viewPaddingOf(BuildContext& context);
    static bool alwaysUse24HourFormatOf(BuildContext& context);
    static bool accessibleNavigationOf(BuildContext& context);
    static bool invertColorsOf(BuildContext& context);
    static bool highContrastOf(BuildContext& context);
    static std::optional<bool> maybeDisableAnimationsOf(BuildContext& context);
    // False when not reported.
    static bool disableAnimationsOf(BuildContext& context);
    static bool boldTextOf(BuildContext& context);
    static DeviceGestureSettings gestureSettingsOf(BuildContext& context);

    // The child under a copy of the ambient data with the given padding sides removed (nothing changes
    // when there is no MediaQuery above).
    static ViewPtr removePadding(BuildContext& context, ViewPtr child, bool left = false, bool top = false,
                                 bool right = false, bool bottom = false);

private:
    static const MediaQuery* lookup(BuildContext& context, MediaQueryAspect aspect);
    MediaQueryData data_;
};

UI_EXTERN_MAKE(MediaQuery);

}  // namespace ui
