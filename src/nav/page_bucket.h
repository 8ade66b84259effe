#pragma once
// The view state of one page kept across rebuilds (scroll offsets and the like), owned by the page's
// stack entry so that a page built again later from the same entry finds it.
//
//   entry->bucket()->write("roster-scroll", 240.0);
//   double offset = std::any_cast<double>(entry->bucket()->read("roster-scroll"));

#include <any>
#include <map>
#include <memory>
#include <string>

namespace hv {

class PageBucket {
public:
    // An empty value when nothing was written under the key.
    std::any read(const std::string& key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? std::any() : found->second;
    }
    void write(const std::string& key, std::any value) { values_[key] = std::move(value); }

private:
    std::map<std::string, std::any> values_;
};

using PageBucketPtr = std::shared_ptr<PageBucket>;

}  // namespace hv
