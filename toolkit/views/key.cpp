#include "toolkit/views/key.h"

#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "toolkit/views/element.h"
#include "toolkit/views/view.h"

namespace ui {

namespace {

struct IdentityImpl : Key::Impl {
    bool equals(const Impl& other) const override { return &other == this; }
    std::size_t hash() const override { return std::hash<const void*>{}(this); }
};

struct ObjectImpl final : Key::Impl {
    explicit ObjectImpl(const void* o) : object(o) {}
    const void* object;
    bool equals(const Impl& other) const override {
        auto* o = dynamic_cast<const ObjectImpl*>(&other);
        return o && o->object == object;
    }
    std::size_t hash() const override { return std::hash<const void*>{}(object)*31 + 7; }
    std::string describe() const override {
        std::ostringstream s;
        s << "[object " << object << "]";
        return s.str();
    }
};

struct UniqueImpl final : IdentityImpl {
    std::string describe() const override {
        std::ostringstream s;
        s << "[#" << static_cast<const void*>(this) << "]";
        return s.str();
    }
};

struct GlobalImpl final : IdentityImpl {
    explicit GlobalImpl(std::string l) : label(std::move(l)) {}
    std::string label;
    bool isGlobal() const override { return true; }
    std::string describe() const override {
        std::ostringstream s;
        s << "[GlobalKey " << (label.empty() ? "" : label + " ") << "#" << static_cast<const void*>(this)
          << "]";
        return s.str();
    }
};

// One element per global key in the process (the tree runs on the UI thread only).
std::unordered_map<Key, Element*>& registry() {
    static std::unordered_map<Key, Element*> map;
    return map;
}

}  // namespace

ObjectKey::ObjectKey(const void* object) : Key(std::make_shared<const ObjectImpl>(object)) {}

UniqueKey::UniqueKey() : Key(std::make_shared<const UniqueImpl>()) {}

GlobalKeyBase::GlobalKeyBase(std::string label) : Key(std::make_shared<const GlobalImpl>(std::move(label))) {}

Element* GlobalKeyBase::currentElement() const {
    return elementFor(*this);
}

BuildContext* GlobalKeyBase::currentContext() const {
    return currentElement();
}

const View* GlobalKeyBase::currentView() const {
    Element* e = currentElement();
    return e ? &e->view() : nullptr;
}

RenderObject* GlobalKeyBase::currentRenderObject() const {
    Element* e = currentElement();
    return e ? e->findRenderObject() : nullptr;
}

StateBase* GlobalKeyBase::currentStateBase() const {
    auto* e = dynamic_cast<StatefulElement*>(currentElement());
    return e ? &e->state() : nullptr;
}

void GlobalKeyBase::registerElement(const Key& key, Element& element) {
    auto& map = registry();
    auto it = map.find(key);
    if (it != map.end() && it->second != &element && it->second->isActive()) {
        throw std::logic_error("Duplicate global key " + key.describe() + ": it is used by " +
                               it->second->describe() + " and by " + element.describe());
    }
    map[key] = &element;
}

void GlobalKeyBase::unregisterElement(const Key& key, Element& element) {
    auto& map = registry();
    auto it = map.find(key);
    if (it != map.end() && it->second == &element) map.erase(it);
}

Element* GlobalKeyBase::elementFor(const Key& key) {
    auto& map = registry();
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace ui
