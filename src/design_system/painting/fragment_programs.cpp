#include "src/design_system/painting/fragment_programs.h"

#include <set>

namespace hv {

namespace {

std::set<std::string>& loaded() {
    static auto* names = new std::set<std::string>();
    return *names;
}

}  // namespace

ui::ChangeNotifier& HvFragmentPrograms::readiness() {
    static auto* notifier = new ui::ChangeNotifier();
    return *notifier;
}

std::shared_ptr<ui::Listenable> HvFragmentPrograms::readinessListenable() {
    // The notifier lives for the process; the pointer does not own it.
    return std::shared_ptr<ui::Listenable>(&readiness(), [](ui::Listenable*) {});
}

bool HvFragmentPrograms::isLoaded(const std::string& assetName) {
    return loaded().count(assetName) > 0;
}

void HvFragmentPrograms::markLoaded(const std::string& assetName) {
    loaded().insert(assetName);
    readiness().notifyListeners();
}

}  // namespace hv
