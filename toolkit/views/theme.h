#pragma once
// Theme data: the look of a subtree. The toolkit knows only a few generic fields (brightness and the
// icon theme); everything an application defines (colour schemes, text themes, palettes) rides along
// as theme extensions, held one per type:
//
//   class BadgeTheme final : public ThemeExtensionOf<BadgeTheme> {
//   public:
//       Color fill;
//       BadgeTheme lerp(const BadgeTheme* other, double t) const;   // other null: this
//       bool operator==(const BadgeTheme&) const;
//   };
//   ThemeData data = ThemeData{}.copyWith({std::make_shared<const BadgeTheme>(...)});
//   const BadgeTheme* badge = Theme::of(context).extension<BadgeTheme>();
//
// Theme is an inherited scope whose dependants rebuild only when the new data differs by == (each
// extension compared by its own ==), so rebuilding an application with an equal theme rebuilds nothing.
// ThemeData::lerp interpolates two themes, extension by extension, for theme transitions.
//
// Colours that depend on an application's token set at paint time stay in the application: toolkit
// views take plain colours, and painting's PaintColorHook covers paint-time substitution.

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/views/inherited_theme.h"
#include "toolkit/views/media_query.h"

namespace ui {

class ThemeExtension;
using ThemeExtensionPtr = std::shared_ptr<const ThemeExtension>;

class ThemeExtension {
public:
    virtual ~ThemeExtension() = default;
    // The key the extension is held under (its own type).
    virtual std::type_index type() const = 0;
    // This extension interpolated towards `other` (same type, or null) at t.
    virtual ThemeExtensionPtr lerpWith(const ThemeExtension* other, double t) const = 0;
    virtual bool equals(const ThemeExtension& other) const = 0;
};

// Base for an extension type T, which provides `T lerp(const T* other, double t) const` and
// `bool operator==(const T&) const`.
template <class T>
class ThemeExtensionOf : public ThemeExtension {
public:
    std::type_index type() const override { return std::type_index(typeid(T)); }
    ThemeExtensionPtr lerpWith(const ThemeExtension* other, double t) const override {
        const T* typed = other && other->type() == type() ? static_cast<const T*>(other) : nullptr;
        return std::make_shared<const T>(static_cast<const T&>(*this).lerp(typed, t));
    }
    bool equals(const ThemeExtension& other) const override {
        return other.type() == type() && static_cast<const T&>(*this) == static_cast<const T&>(other);
    }
};

// Size, colour and opacity of icons. Absent values come from the enclosing icon theme, finally from the
// fallback (black, 24, opaque, not scaled with text).
struct IconThemeData {
    std::optional<Color> color = std::nullopt;
    std::optional<double> size = std::nullopt;
    std::optional<double> opacity = std::nullopt;
    // Whether icon sizes follow the text scaler.
    std::optional<bool> applyTextScaling = std::nullopt;

    static IconThemeData fallback() { return {Color::black(), 24.0, 1.0, false}; }
    // `other`'s present values over this one's.
    IconThemeData merge(const IconThemeData& other) const;
    bool isConcrete() const { return color && size && opacity && applyTextScaling; }
    static IconThemeData lerp(const IconThemeData& a, const IconThemeData& b, double t);
    bool operator==(const IconThemeData&) const = default;
};

class ThemeData {
public:
    Brightness brightness = Brightness::light;
    IconThemeData iconTheme = {};

    // The extension of type T, or null.
    template <class T>
    const T* extension() const {
        const ThemeExtension* e = extensionOfType(std::type_index(typeid(T)));
        return static_cast<const T*>(e);
    }
    const ThemeExtension* extensionOfType(std::type_index type) const;
    // In the order they were given (one per type).
    const std::vector<ThemeExtensionPtr>& extensions() const { return extensions_; }

    // A copy whose extensions are exactly `extensions` (a later one of the same type wins; nulls are
    // skipped).
    ThemeData copyWith(std::vector<ThemeExtensionPtr> extensions) const;
    // A copy with `extension` added, replacing one of the same type.
    ThemeData withExtension(ThemeExtensionPtr extension) const;
    // A copy without the extension of type `type`.
    ThemeData withoutExtension(std::type_index type) const;

    // Brightness switches at t = 0.5, the icon theme interpolates, and each extension of `a` is
    // interpolated towards the one of the same type in `b` (towards none when `b` lacks it); extensions
    // only `b` has are added as they are.
    static ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);

    bool operator==(const ThemeData& other) const;

private:
    std::vector<ThemeExtensionPtr> extensions_;
};

struct ThemeProps {
    ThemeData data = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class Theme final : public InheritedTheme {
public:
    using Props = ThemeProps;
    explicit Theme(Props p) : InheritedTheme(p.key, p.child), data_(std::move(p.data)) {}
    const ThemeData& data() const { return data_; }
    ViewPtr wrap(ViewPtr child) const override;
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return !(static_cast<const Theme&>(oldView).data_ == data_);
    }

    // The nearest theme (with a dependency); a default ThemeData without one.
    static const ThemeData& of(BuildContext& context);
    static const ThemeData* maybeOf(BuildContext& context);
    // Shorthand for of(context).extension<T>().
    template <class T>
    static const T* extensionOf(BuildContext& context) {
        return of(context).template extension<T>();
    }

private:
    ThemeData data_;
};

struct IconThemeProps {
    IconThemeData data = {};
    ViewPtr child = nullptr;
    Key key = {};
};

// The icon theme of a subtree (replacing the ambient one; see merge).
class IconTheme final : public InheritedTheme {
public:
    using Props = IconThemeProps;
    explicit IconTheme(Props p) : InheritedTheme(p.key, p.child), data_(p.data) {}
    const IconThemeData& data() const { return data_; }
    ViewPtr wrap(ViewPtr child) const override;
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return !(static_cast<const IconTheme&>(oldView).data_ == data_);
    }

    // The nearest icon theme (else the theme's), completed with the fallback values; with a dependency.
    static IconThemeData of(BuildContext& context);
    // A scope whose data is `data` merged over the ambient icon theme at its place in the tree.
    static ViewPtr merge(IconThemeData data, ViewPtr child, Key key = {});

private:
    IconThemeData data_;
};

UI_EXTERN_MAKE(Theme);
UI_EXTERN_MAKE(IconTheme);

}  // namespace ui
