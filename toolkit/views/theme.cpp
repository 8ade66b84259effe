#include "toolkit/views/theme.h"

#include <algorithm>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/builder.h"

namespace ui {

// ---------------------------------------------------------------- IconThemeData

IconThemeData IconThemeData::merge(const IconThemeData& other) const {
    IconThemeData r = *this;
    if (other.color) r.color = other.color;
    if (other.size) r.size = other.size;
    if (other.opacity) r.opacity = other.opacity;
    if (other.applyTextScaling) r.applyTextScaling = other.applyTextScaling;
    return r;
}

IconThemeData IconThemeData::lerp(const IconThemeData& a, const IconThemeData& b, double t) {
    IconThemeData r;
    r.color = Color::lerp(a.color, b.color, t);
    r.size = lerpDouble(a.size, b.size, t);
    r.opacity = lerpDouble(a.opacity, b.opacity, t);
    r.applyTextScaling = t < 0.5 ? a.applyTextScaling : b.applyTextScaling;
    return r;
}

// ---------------------------------------------------------------- ThemeData

const ThemeExtension* ThemeData::extensionOfType(std::type_index type) const {
    for (const auto& e : extensions_) {
        if (e->type() == type) return e.get();
    }
    return nullptr;
}

ThemeData ThemeData::copyWith(std::vector<ThemeExtensionPtr> extensions) const {
    ThemeData r = *this;
    r.extensions_.clear();
    for (auto& e : extensions) {
        if (e) r = r.withExtension(std::move(e));
    }
    return r;
}

ThemeData ThemeData::withExtension(ThemeExtensionPtr extension) const {
    ThemeData r = *this;
    if (!extension) return r;
    for (auto& e : r.extensions_) {
        if (e->type() == extension->type()) {
            e = std::move(extension);
            return r;
        }
    }
    r.extensions_.push_back(std::move(extension));
    return r;
}

ThemeData ThemeData::withoutExtension(std::type_index type) const {
    ThemeData r = *this;
    std::erase_if(r.extensions_, [&](const ThemeExtensionPtr& e) { return e->type() == type; });
    return r;
}

ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, double t) {
    ThemeData r;
    r.brightness = t < 0.5 ? a.brightness : b.brightness;
    r.iconTheme = IconThemeData::lerp(a.iconTheme, b.iconTheme, t);
    for (const auto& ea : a.extensions_) {
        ThemeExtensionPtr lerped = ea->lerpWith(b.extensionOfType(ea->type()), t);
        r.extensions_.push_back(lerped ? lerped : ea);
    }
    for (const auto& eb : b.extensions_) {
        if (!a.extensionOfType(eb->type())) r.extensions_.push_back(eb);
    }
    return r;
}

bool ThemeData::operator==(const ThemeData& other) const {
    if (brightness != other.brightness || !(iconTheme == other.iconTheme)) return false;
    if (extensions_.size() != other.extensions_.size()) return false;
    for (const auto& e : extensions_) {
        const ThemeExtension* o = other.extensionOfType(e->type());
        if (!o) return false;
        if (o != e.get() && !e->equals(*o)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- Theme

const ThemeData* Theme::maybeOf(BuildContext& context) {
    const Theme* theme = context.dependOnInheritedViewOfExactType<Theme>();
    return theme ? &theme->data_ : nullptr;
}

const ThemeData& Theme::of(BuildContext& context) {
    static const ThemeData* fallback = new ThemeData();
    const ThemeData* data = maybeOf(context);
    return data ? *data : *fallback;
}

// ---------------------------------------------------------------- IconTheme

IconThemeData IconTheme::of(BuildContext& context) {
    const IconTheme* scope = context.dependOnInheritedViewOfExactType<IconTheme>();
    const IconThemeData data = scope ? scope->data_ : Theme::of(context).iconTheme;
    return IconThemeData::fallback().merge(data);
}

ViewPtr Theme::wrap(ViewPtr child) const {
    return make<Theme>({.data = data_, .child = std::move(child)});
}

ViewPtr IconTheme::wrap(ViewPtr child) const {
    return make<IconTheme>({.data = data_, .child = std::move(child)});
}

ViewPtr IconTheme::merge(IconThemeData data, ViewPtr child, Key key) {
    return make<Builder>({
        .builder = [data, child](BuildContext& context) -> ViewPtr {
            return make<IconTheme>({.data = IconTheme::of(context).merge(data), .child = child});
        },
        .key = std::move(key),
    });
}

UI_INSTANTIATE_MAKE(Theme);
UI_INSTANTIATE_MAKE(IconTheme);

}  // namespace ui
