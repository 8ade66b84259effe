#include "toolkit/views/media_query.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "toolkit/rendering/render_view.h"

namespace ui {

MediaQueryData MediaQueryData::fromViewConfiguration(const ViewConfiguration& configuration) {
    MediaQueryData d;
    d.size = configuration.size;
    d.devicePixelRatio = configuration.devicePixelRatio;
    return d;
}

namespace {
EdgeInsets zeroSides(EdgeInsets e, bool left, bool top, bool right, bool bottom) {
    if (left) e.left = 0;
    if (top) e.top = 0;
    if (right) e.right = 0;
    if (bottom) e.bottom = 0;
    return e;
}
}  // namespace

MediaQueryData MediaQueryData::removePadding(bool left, bool top, bool right, bool bottom) const {
    MediaQueryData d = *this;
    d.padding = zeroSides(padding, left, top, right, bottom);
    d.viewPadding = zeroSides(viewPadding, left, top, right, bottom);
    return d;
}

MediaQueryData MediaQueryData::removeViewInsets(bool left, bool top, bool right, bool bottom) const {
    MediaQueryData d = *this;
    // The view padding includes what the insets cover; without the insets only the padding remains.
    EdgeInsets vp = viewPadding;
    if (left) vp.left = std::max(0.0, viewPadding.left - viewInsets.left);
    if (top) vp.top = std::max(0.0, viewPadding.top - viewInsets.top);
    if (right) vp.right = std::max(0.0, viewPadding.right - viewInsets.right);
    if (bottom) vp.bottom = std::max(0.0, viewPadding.bottom - viewInsets.bottom);
    d.viewPadding = vp;
    d.viewInsets = zeroSides(viewInsets, left, top, right, bottom);
    return d;
}

MediaQueryData MediaQueryData::removeViewPadding(bool left, bool top, bool right, bool bottom) const {
    MediaQueryData d = *this;
    d.padding = zeroSides(padding, left, top, right, bottom);
    d.viewPadding = zeroSides(viewPadding, left, top, right, bottom);
    return d;
}

std::string MediaQueryData::toString() const {
    std::ostringstream s;
    s << "MediaQueryData(size: " << size.width << "x" << size.height
      << ", devicePixelRatio: " << devicePixelRatio << ", textScaleFactor: " << textScaler.textScaleFactor()
      << ", platformBrightness: " << (platformBrightness == Brightness::dark ? "dark" : "light")
      << ", padding: " << padding.left << "," << padding.top << "," << padding.right << "," << padding.bottom
      << ", viewInsets: " << viewInsets.left << "," << viewInsets.top << "," << viewInsets.right << ","
      << viewInsets.bottom << ", disableAnimations: " << (disableAnimations ? "true" : "false") << ")";
    return s.str();
}

bool MediaQuery::updateShouldNotify(const InheritedView& oldView) const {
    return static_cast<const MediaQuery&>(oldView).data_ != data_;
}

bool MediaQuery::updateShouldNotifyDependent(const InheritedModel<MediaQueryAspect>& oldView,
                                             const std::set<MediaQueryAspect>& dependencies) const {
    const MediaQueryData& o = static_cast<const MediaQuery&>(oldView).data_;
    const MediaQueryData& n = data_;
    for (MediaQueryAspect aspect : dependencies) {
        bool changed = false;
        switch (aspect) {
            case MediaQueryAspect::size:
                changed = !(o.size == n.size);
                break;
            case MediaQueryAspect::width:
                changed = o.size.width != n.size.width;
                break;
            case MediaQueryAspect::height:
                changed = o.size.height != n.size.height;
                break;
            case MediaQueryAspect::orientation:
                changed = o.orientation() != n.orientation();
                break;
            case MediaQueryAspect::devicePixelRatio:
                changed = o.devicePixelRatio != n.devicePixelRatio;
                break;
            case MediaQueryAspect::textScaler:
                changed = !(o.textScaler == n.textScaler);
                break;
            case MediaQueryAspect::platformBrightness:
                changed = o.platformBrightness != n.platformBrightness;
                break;
            case MediaQueryAspect::padding:
                changed = !(o.padding == n.padding);
                break;
            case MediaQueryAspect::viewInsets:
                changed = !(o.viewInsets == n.viewInsets);
                break;
            case MediaQueryAspect::systemGestureInsets:
                changed = !(o.systemGestureInsets == n.systemGestureInsets);
                break;
            case MediaQueryAspect::viewPadding:
                changed = !(o.viewPadding == n.viewPadding);
                break;
            case MediaQueryAspect::alwaysUse24HourFormat:
                changed = o.alwaysUse24HourFormat != n.alwaysUse24HourFormat;
                break;
            case MediaQueryAspect::accessibleNavigation:
                changed = o.accessibleNavigation != n.accessibleNavigation;
                break;
            case MediaQueryAspect::invertColors:
                changed = o.invertColors != n.invertColors;
                break;
            case MediaQueryAspect::highContrast:
                changed = o.highContrast != n.highContrast;
                break;
            case MediaQueryAspect::disableAnimations:
                changed = o.disableAnimations != n.disableAnimations;
                break;
            case MediaQueryAspect::boldText:
                changed = o.boldText != n.boldText;
                break;
            case MediaQueryAspect::gestureSettings:
                changed = !(o.gestureSettings == n.gestureSettings);
                break;
        }
        if (changed) return true;
    }
    return false;
}

const MediaQueryData* MediaQuery::maybeOf(BuildContext& context) {
    const MediaQuery* q = InheritedModel::inheritFrom<MediaQuery>(context);
    if (!q) context.noteUnsatisfiedDependency();
    return q ? &q->data_ : nullptr;
}

const MediaQueryData& MediaQuery::of(BuildContext& context) {
    if (const MediaQueryData* d = maybeOf(context)) return *d;
    throw std::logic_error(
        "No MediaQuery above " + context.view().describe() +
        ": wrap the tree in a MediaQuery (the host window and the view tester provide one)");
}

const MediaQuery* MediaQuery::lookup(BuildContext& context, MediaQueryAspect aspect) {
    const MediaQuery* q = InheritedModel::inheritFrom<MediaQuery>(context, aspect);
    if (!q) context.noteUnsatisfiedDependency();
    return q;
}

std::optional<Size> MediaQuery::maybeSizeOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::size);
    return q ? std::optional<Size>(q->data_.size) : std::nullopt;
}
Size MediaQuery::sizeOf(BuildContext& context) {
    return maybeSizeOf(context).value_or(Size{});
}
double MediaQuery::widthOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::width);
    return q ? q->data_.size.width : 0.0;
}
double MediaQuery::heightOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::height);
    return q ? q->data_.size.height : 0.0;
}
Orientation MediaQuery::orientationOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::orientation);
    return q ? q->data_.orientation() : Orientation::portrait;
}
std::optional<double> MediaQuery::maybeDevicePixelRatioOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::devicePixelRatio);
    return q ? std::optional<double>(q->data_.devicePixelRatio) : std::nullopt;
}
double MediaQuery::devicePixelRatioOf(BuildContext& context) {
    return maybeDevicePixelRatioOf(context).value_or(1.0);
}
std::optional<TextScaler> MediaQuery::maybeTextScalerOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::textScaler);
    return q ? std::optional<TextScaler>(q->data_.textScaler) : std::nullopt;
}
TextScaler MediaQuery::textScalerOf(BuildContext& context) {
    return maybeTextScalerOf(context).value_or(TextScaler::noScaling());
}
Brightness MediaQuery::platformBrightnessOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::platformBrightness);
    return q ? q->data_.platformBrightness : Brightness::light;
}
EdgeInsets MediaQuery::paddingOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::padding);
    return q ? q->data_.padding : EdgeInsets{};
}
EdgeInsets MediaQuery::viewInsetsOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::viewInsets);
    return q ? q->data_.viewInsets : EdgeInsets{};
}
EdgeInsets MediaQuery::systemGestureInsetsOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::systemGestureInsets);
    return q ? q->data_.systemGestureInsets : EdgeInsets{};
}
EdgeInsets MediaQuery::viewPaddingOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::viewPadding);
    return q ? q->data_.viewPadding : EdgeInsets{};
}
bool MediaQuery::alwaysUse24HourFormatOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::alwaysUse24HourFormat);
    return q && q->data_.alwaysUse24HourFormat;
}
bool MediaQuery::accessibleNavigationOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::accessibleNavigation);
    return q && q->data_.accessibleNavigation;
}
bool MediaQuery::invertColorsOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::invertColors);
    return q && q->data_.invertColors;
}
bool MediaQuery::highContrastOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::highContrast);
    return q && q->data_.highContrast;
}
std::optional<bool> MediaQuery::maybeDisableAnimationsOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::disableAnimations);
    return q ? std::optional<bool>(q->data_.disableAnimations) : std::nullopt;
}
bool MediaQuery::disableAnimationsOf(BuildContext& context) {
    return maybeDisableAnimationsOf(context).value_or(false);
}
bool MediaQuery::boldTextOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::boldText);
    return q && q->data_.boldText;
}
DeviceGestureSettings MediaQuery::gestureSettingsOf(BuildContext& context) {
    const MediaQuery* q = lookup(context, MediaQueryAspect::gestureSettings);
    return q ? q->data_.gestureSettings : DeviceGestureSettings{};
}

ViewPtr MediaQuery::removePadding(BuildContext& context, ViewPtr child, bool left, bool top, bool right,
                                  bool bottom) {
    const MediaQueryData* d = maybeOf(context);
    if (!d) return child;
    return make<MediaQuery>({.data = d->removePadding(left, top, right, bottom), .child = std::move(child)});
}

UI_INSTANTIATE_MAKE(MediaQuery);

}  // namespace ui
