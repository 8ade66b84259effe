#include "src/nav/stack_entry.h"

namespace hv {

namespace {

std::uint64_t nextEntryNumber() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

StackEntry::StackEntry(std::string key, std::string screen, const RouteParams& params, Options options)
    : key_(std::move(key)),
      screen_(std::move(screen)),
      params_(withoutNullParams(params)),
      title_(std::move(options.title)),
      path_(std::move(options.path)),
      pendingState_(std::move(options.pendingState)),
      bucket_(options.bucket ? std::move(options.bucket) : std::make_shared<PageBucket>()) {}

std::shared_ptr<StackEntry> StackEntry::create(std::string screen, const RouteParams& params,
                                               Options options) {
    std::string key = screen + "-" + std::to_string(nextEntryNumber());
    return createWithKey(std::move(key), std::move(screen), params, std::move(options));
}

std::shared_ptr<StackEntry> StackEntry::createWithKey(std::string key, std::string screen,
                                                      const RouteParams& params, Options options) {
    return std::shared_ptr<StackEntry>(
        new StackEntry(std::move(key), std::move(screen), params, std::move(options)));
}

void StackEntry::replaceParams(const RouteParams& params) {
    params_ = withoutNullParams(params);
    ++revision_;
    notifyListeners();
}

}  // namespace hv
