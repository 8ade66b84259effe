#include "toolkit/views/view.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "toolkit/views/element.h"

namespace ui {

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    if (name.rfind("ui::", 0) == 0) name = name.substr(4);
    // Types private to a file read as their plain names in messages.
    for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;)
        name.erase(at, 23);
    return name;
}

std::string View::typeName() const {
    return demangledTypeName(typeid(*this));
}

std::string View::describe() const {
    std::string name = typeName();
    if (key_) name += "-" + key_.describe();
    return name;
}

std::unique_ptr<Element> StatelessView::createElement() const {
    return std::make_unique<StatelessElement>();
}

std::unique_ptr<Element> StatefulView::createElement() const {
    return std::make_unique<StatefulElement>();
}

}  // namespace ui
