#include "toolkit/core/json.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <tuple>

namespace ui {

namespace json_detail {

struct StringNode : Node {
    explicit StringNode(std::string v) : value(std::move(v)) {}
    explicit StringNode(std::string_view v) : value(v) {}
    std::string value;
};

struct ArrayNode : Node {
    ArrayNode() = default;
    explicit ArrayNode(JsonArray v) : value(std::move(v)) {}
    explicit ArrayNode(std::pmr::memory_resource* resource) : value(resource) {}
    ~ArrayNode();
    JsonArray value;
};

struct ObjectNode : Node {
    ObjectNode() = default;
    explicit ObjectNode(JsonObject v) : value(std::move(v)) {}
    explicit ObjectNode(std::pmr::memory_resource* resource) : value(resource) {}
    ~ObjectNode();
    JsonObject value;
};

// A parsed document lives in arena regions of kRegionSize bytes: a NodeBlock header first, then the
// nodes and container buffers carved from it, in the order the parser makes them. The header counts
// what is still alive in the region; the region is freed with the last of it, so a sub-tree kept from a
// large document holds on to its own regions only (64 KiB each: smaller regions cost measurably more
// time per document). A node knows its region (Node::block); a container buffer is preceded by a
// pointer to its region, since a memory resource is given back only the buffer's address. Long
// strings stay std::string on the heap, as the public API hands them out as such.
struct NodeBlock {
    NodeBlock(std::size_t initial, bool standardSize) : live(initial), standard(standardSize) {}
    std::atomic<std::size_t> live;
    bool standard;  // a region of kRegionSize bytes, not one made for a single large buffer
};

constexpr std::size_t kRegionSize = 64 * 1024;
constexpr std::size_t kRegionHeader = alignof(std::max_align_t);
static_assert(sizeof(NodeBlock) <= kRegionHeader);
// Larger pieces get a region of their own.
constexpr std::size_t kLargePiece = kRegionSize / 4;
constexpr std::size_t kPrefix = sizeof(NodeBlock*);

// While a region is being filled its count carries this bias, so pieces released meanwhile (an
// exception unwinding a half-built tree) cannot free it early.
constexpr std::size_t kFillingBias = std::size_t{1} << 40;

// Freed regions wait in a per-thread cache for the next parse on the thread, up to as much memory as
// the thread's simdjson parser keeps for its buffers: documents come and go in bursts, and giving the
// regions back to the heap after every document makes the heap shrink and grow again, page faults
// and all. The cache is plain data, so it stays usable while other thread-local values are destroyed
// at thread exit; its closer frees what it holds and sends later regions straight back to the heap.
constexpr std::size_t kCachedRegions = (std::size_t{8} << 20) / kRegionSize;

struct RegionCache {
    void* regions[kCachedRegions];
    std::size_t count;
    bool closed;
};
thread_local RegionCache regionCache{};

struct RegionCacheCloser {
    ~RegionCacheCloser() {
        RegionCache& cache = regionCache;
        for (std::size_t i = 0; i < cache.count; ++i) std::free(cache.regions[i]);
        cache.count = 0;
        cache.closed = true;
    }
};
thread_local RegionCacheCloser regionCacheCloser;

void* takeCachedRegion() noexcept {
    RegionCache& cache = regionCache;
    return cache.count > 0 ? cache.regions[--cache.count] : nullptr;
}

void freeRegion(void* region) noexcept {
    RegionCache& cache = regionCache;
    if (cache.closed || cache.count == kCachedRegions) {
        std::free(region);
        return;
    }
    (void)&regionCacheCloser;  // registers the closer with the thread
    cache.regions[cache.count++] = region;
}

void releaseFromBlock(NodeBlock* block, std::size_t count) noexcept {
    if (block->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        const bool standard = block->standard;
        block->~NodeBlock();
        if (standard) {
            freeRegion(block);
        } else {
            std::free(block);
        }
    }
}

// `alignment` is a power of two.
inline char* alignUp(char* at, std::size_t alignment) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    return at + (((address + alignment - 1) & ~(alignment - 1)) - address);
}

// The region of a container buffer, from the pointer in front of it.
NodeBlock* regionOfBuffer(const void* buffer) noexcept {
    NodeBlock* region;
    std::memcpy(&region, static_cast<const char*>(buffer) - kPrefix, sizeof region);
    return region;
}

// A region for one buffer alone.
void* allocateAlone(std::size_t bytes, std::size_t alignment) {
    alignment = std::max(alignment, kPrefix);
    void* memory = std::malloc(kRegionHeader + kPrefix + alignment + bytes);
    if (memory == nullptr) throw std::bad_alloc();
    auto* region = new (memory) NodeBlock(1, false);
    char* buffer = alignUp(static_cast<char*>(memory) + kRegionHeader + kPrefix, alignment);
    std::memcpy(buffer - kPrefix, &region, sizeof region);
    return buffer;
}

// Releases of parsed pieces, counted per run of pieces of one region: a tree is destroyed region by
// region, so one atomic update per run replaces one per piece. Every count reaches its region before
// the outermost release on the thread returns, so no region outlives its pieces by more than that.
struct ReleaseBatch {
    NodeBlock* block = nullptr;
    std::size_t count = 0;
    int depth = 0;

    void add(NodeBlock* region) noexcept {
        if (region != block) {
            flush();
            block = region;
        }
        ++count;
    }
    void flush() noexcept {
        if (block != nullptr) releaseFromBlock(block, count);
        block = nullptr;
        count = 0;
    }
};
thread_local ReleaseBatch releaseBatch;

void releasePiece(NodeBlock* region) noexcept {
    ReleaseBatch& batch = releaseBatch;
    if (batch.depth > 0) {
        batch.add(region);
    } else {
        releaseFromBlock(region, 1);
    }
}

template <class T>
void destroyNode(Node* node) noexcept {
    auto* typed = static_cast<T*>(node);
    NodeBlock* block = typed->block;
    if (block == nullptr) {
        delete typed;
        return;
    }
    typed->~T();
    releasePiece(block);
}

class ParseArena;

// The arena of the parse running on this thread, if any.
thread_local ParseArena* currentArena = nullptr;

// Hands out the storage of one parse, packed into regions.
class ParseArena {
public:
    ParseArena() : previous_(currentArena) { currentArena = this; }
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ~ParseArena() {
        seal();
        currentArena = previous_;
    }

    // A container buffer, preceded by its region.
    void* allocateBuffer(std::size_t bytes, std::size_t alignment) {
        if (bytes > kLargePiece || alignment > alignof(std::max_align_t))
            return allocateAlone(bytes, alignment);
        char* at = alignUp(cursor_ + kPrefix, std::max(alignment, kPrefix));
        if (block_ == nullptr || at > limit_ || static_cast<std::size_t>(limit_ - at) < bytes) {
            startRegion();
            at = alignUp(cursor_ + kPrefix, std::max(alignment, kPrefix));
        }
        std::memcpy(at - kPrefix, &block_, sizeof block_);
        cursor_ = at + bytes;
        ++made_;
        return at;
    }

    template <class T, class... Args>
    T* make(Args&&... args) {
        static_assert(alignof(T) <= alignof(std::max_align_t) && sizeof(T) <= kLargePiece);
        char* at = alignUp(cursor_, alignof(T));
        if (block_ == nullptr || at > limit_ || static_cast<std::size_t>(limit_ - at) < sizeof(T)) {
            startRegion();
            at = alignUp(cursor_, alignof(T));
        }
        cursor_ = at + sizeof(T);
        ++made_;
        NodeBlock* region = block_;
        T* node;
        try {
            node = new (at) T(std::forward<Args>(args)...);
        } catch (...) {
            releaseFromBlock(region, 1);
            throw;
        }
        node->block = region;
        return node;
    }

private:
    void startRegion() {
        seal();
        auto* memory = static_cast<char*>(takeCachedRegion());
        if (memory == nullptr) memory = static_cast<char*>(std::malloc(kRegionSize));
        if (memory == nullptr) throw std::bad_alloc();
        block_ = new (memory) NodeBlock(kFillingBias, true);
        cursor_ = memory + kRegionHeader;
        limit_ = memory + kRegionSize;
        made_ = 0;
    }

    // Drops the bias: from here the region lives exactly as long as its pieces.
    void seal() noexcept {
        if (block_ != nullptr) releaseFromBlock(block_, kFillingBias - made_);
        block_ = nullptr;
        cursor_ = limit_ = nullptr;
    }

    ParseArena* previous_;
    NodeBlock* block_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::size_t made_ = 0;
};

// The memory resource of parsed containers. Stateless apart from the thread's current parse: a
// buffer is carved from that parse's arena, or (outside a parse, as when a container of a parsed
// value grows) gets a region of its own; either way releasing it finds its region in front of it.
class ArenaResource final : public std::pmr::memory_resource {
private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (currentArena != nullptr) return currentArena->allocateBuffer(bytes, alignment);
        return allocateAlone(bytes, alignment);
    }
    void do_deallocate(void* buffer, std::size_t, std::size_t) override {
        releasePiece(regionOfBuffer(buffer));
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

std::pmr::memory_resource* arenaResource() {
    static auto* resource = new ArenaResource();  // never destroyed: parsed values may outlive statics
    return resource;
}

}  // namespace json_detail

// Values are copied and stored by the million; keep them two words.
static_assert(sizeof(Json) == 16);

using json_detail::ArrayNode;
using json_detail::Node;
using json_detail::ObjectNode;
using json_detail::StringNode;

struct JsonAccess {
    static Json fromInt(std::int64_t value) noexcept { return Json(Json::FromInt{}, value); }
    // Fill a null value in place (the parser builds straight into the parent's storage).
    static void setNode(Json& j, Json::Kind kind, Node* node) noexcept {
        j.kind_ = kind;
        j.v_.node = node;
    }
    static void setInt(Json& j, std::int64_t value) noexcept {
        j.kind_ = Json::Kind::integer;
        j.v_.integer = value;
    }
    static void setDouble(Json& j, double value) noexcept {
        j.kind_ = Json::Kind::number;
        j.v_.number = value;
    }
    static void setBool(Json& j, bool value) noexcept {
        j.kind_ = Json::Kind::boolean;
        j.v_.boolean = value;
    }
    static Node* node(const Json& j) noexcept { return j.v_.node; }
    static const std::string& string(const Json& j) noexcept {
        return static_cast<const StringNode*>(j.v_.node)->value;
    }
    static const JsonArray& array(const Json& j) noexcept {
        return static_cast<const ArrayNode*>(j.v_.node)->value;
    }
    static const JsonObject& object(const Json& j) noexcept {
        return static_cast<const ObjectNode*>(j.v_.node)->value;
    }
    static JsonObject::Members& members(JsonObject& o) noexcept { return o.members_; }
};

namespace json_detail {

// Destroying a tree visits every node; asking for a container's child nodes before they are released
// one by one overlaps their cache misses.
inline void prefetchNode(const Json& value) noexcept {
    if (value.kind() >= Json::Kind::string) __builtin_prefetch(JsonAccess::node(value));
}

ArrayNode::~ArrayNode() {
    for (const Json& item : value) prefetchNode(item);
}

ObjectNode::~ObjectNode() {
    for (const auto& member : value.members()) prefetchNode(member.second);
}

}  // namespace json_detail

namespace {

const char* kindName(Json::Kind kind) {
    switch (kind) {
        case Json::Kind::null:
            return "null";
        case Json::Kind::boolean:
            return "a bool";
        case Json::Kind::integer:
            return "an integer";
        case Json::Kind::number:
            return "a double";
        case Json::Kind::string:
            return "a string";
        case Json::Kind::array:
            return "an array";
        case Json::Kind::object:
            return "an object";
    }
    return "?";
}

[[noreturn]] void throwKind(const char* wanted, Json::Kind actual) {
    throw JsonTypeError(std::string("expected ") + wanted + ", got " + kindName(actual));
}

bool sameKey(std::string_view a, const std::string& b) noexcept {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// A double equal to an integer exactly: integral and inside the 64-bit range.
bool doubleAsInt(double d, std::int64_t& out) noexcept {
    if (!(d >= -0x1p63 && d < 0x1p63)) return false;
    const auto truncated = static_cast<std::int64_t>(d);
    if (static_cast<double>(truncated) != d) return false;
    out = truncated;
    return true;
}

std::uint64_t mix(std::uint64_t x) noexcept {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

std::uint64_t keyHash(std::string_view key) noexcept {
    return std::hash<std::string_view>{}(key);
}

// Objects this small are searched linearly; above it a hash index is built on the first lookup.
constexpr std::size_t kLinearLookupLimit = 16;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Errors

JsonFormatError::JsonFormatError(const std::string& message, std::size_t offset)
    : std::runtime_error(message + " at byte " + std::to_string(offset)), offset_(offset) {}

// ---------------------------------------------------------------------------------------------
// Json: construction, access, copy-on-write

Json::Json(std::string value) : kind_(Kind::string), v_{} {
    v_.node = new StringNode(std::move(value));
}
Json::Json(std::string_view value) : Json(std::string(value)) {}
Json::Json(const char* value) : Json() {
    if (value != nullptr) *this = Json(std::string(value));
}
Json::Json(JsonArray value) : kind_(Kind::array), v_{} {
    v_.node = new ArrayNode(std::move(value));
}
Json::Json(JsonObject value) : kind_(Kind::object), v_{} {
    v_.node = new ObjectNode(std::move(value));
}

void Json::release() noexcept {
    Node* node = v_.node;
    // A sole owner cannot race with anyone, so the atomic decrement is skipped.
    if (node->refs.load(std::memory_order_acquire) != 1 &&
        node->refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    json_detail::ReleaseBatch& batch = json_detail::releaseBatch;
    ++batch.depth;
    switch (kind_) {
        case Kind::string:
            json_detail::destroyNode<StringNode>(node);
            break;
        case Kind::array:
            json_detail::destroyNode<ArrayNode>(node);
            break;
        case Kind::object:
            json_detail::destroyNode<ObjectNode>(node);
            break;
        default:
            break;
    }
    if (--batch.depth == 0) batch.flush();
}

Json Json::array(std::initializer_list<Json> items) {
    return Json(JsonArray(items));
}

Json Json::object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    return Json(JsonObject(members));
}

bool Json::asBool() const {
    if (kind_ != Kind::boolean) throwKind("a bool", kind_);
    return v_.boolean;
}

std::int64_t Json::asInt() const {
    if (kind_ != Kind::integer) throwKind("an integer", kind_);
    return v_.integer;
}

double Json::asDouble() const {
    if (kind_ == Kind::number) return v_.number;
    if (kind_ == Kind::integer) return static_cast<double>(v_.integer);
    throwKind("a number", kind_);
}

const std::string& Json::asString() const {
    if (kind_ != Kind::string) throwKind("a string", kind_);
    return JsonAccess::string(*this);
}

const JsonArray& Json::asArray() const {
    if (kind_ != Kind::array) throwKind("an array", kind_);
    return JsonAccess::array(*this);
}

const JsonObject& Json::asObject() const {
    if (kind_ != Kind::object) throwKind("an object", kind_);
    return JsonAccess::object(*this);
}

JsonArray& Json::mutableArray() {
    if (kind_ == Kind::null) {
        *this = Json(JsonArray{});
    } else if (kind_ != Kind::array) {
        throwKind("an array", kind_);
    } else if (v_.node->refs.load(std::memory_order_acquire) != 1 || v_.node->block != nullptr) {
        // Shared, or parsed: a parsed value's storage belongs to its document's arena, so it is
        // copied to the heap before it can change (or be moved away).
        auto* copy = new ArrayNode(JsonAccess::array(*this));
        release();
        v_.node = copy;
    }
    return static_cast<ArrayNode*>(v_.node)->value;
}

JsonObject& Json::mutableObject() {
    if (kind_ == Kind::null) {
        *this = Json(JsonObject{});
    } else if (kind_ != Kind::object) {
        throwKind("an object", kind_);
    } else if (v_.node->refs.load(std::memory_order_acquire) != 1 || v_.node->block != nullptr) {
        auto* copy = new ObjectNode(JsonAccess::object(*this));
        release();
        v_.node = copy;
    }
    return static_cast<ObjectNode*>(v_.node)->value;
}

const Json* Json::find(std::string_view key) const noexcept {
    return kind_ == Kind::object ? JsonAccess::object(*this).find(key) : nullptr;
}

const Json& Json::operator[](std::string_view key) const noexcept {
    const Json* found = find(key);
    return found ? *found : null();
}

const Json& Json::at(std::size_t index) const noexcept {
    if (kind_ != Kind::array) return null();
    const JsonArray& items = JsonAccess::array(*this);
    return index < items.size() ? items[index] : null();
}

std::size_t Json::size() const noexcept {
    if (kind_ == Kind::array) return JsonAccess::array(*this).size();
    if (kind_ == Kind::object) return JsonAccess::object(*this).size();
    return 0;
}

const Json& Json::null() {
    static const Json value;
    return value;
}

// ---------------------------------------------------------------------------------------------
// Equality and hashing

bool operator==(const Json& a, const Json& b) noexcept {
    using Kind = Json::Kind;
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    if (ka != kb) {
        // 7 == 7.0, exactly: 2^53 + 1 does not equal the double 2^53.
        std::int64_t asInt = 0;
        if (ka == Kind::integer && kb == Kind::number)
            return doubleAsInt(b.asDouble(), asInt) && asInt == a.asInt();
        if (ka == Kind::number && kb == Kind::integer)
            return doubleAsInt(a.asDouble(), asInt) && asInt == b.asInt();
        return false;
    }
    switch (ka) {
        case Kind::null:
            return true;
        case Kind::boolean:
            return a.asBool() == b.asBool();
        case Kind::integer:
            return a.asInt() == b.asInt();
        case Kind::number:
            return a.asDouble() == b.asDouble();
        case Kind::string:
        case Kind::array:
        case Kind::object:
            break;
    }
    if (JsonAccess::node(a) == JsonAccess::node(b)) return true;
    if (ka == Kind::string) return JsonAccess::string(a) == JsonAccess::string(b);
    if (ka == Kind::array) return JsonAccess::array(a) == JsonAccess::array(b);
    return JsonAccess::object(a) == JsonAccess::object(b);
}

std::size_t Json::hash() const noexcept {
    switch (kind_) {
        case Kind::null:
            return 0x6a09e667f3bcc908ULL;
        case Kind::boolean:
            return mix(v_.boolean ? 0xbb67ae8584caa73bULL : 0x3c6ef372fe94f82bULL);
        case Kind::integer:
            return mix(static_cast<std::uint64_t>(v_.integer));
        case Kind::number: {
            // Whole doubles hash as the integer they equal, so 7 and 7.0 land together.
            std::int64_t asInt = 0;
            if (doubleAsInt(v_.number, asInt)) return mix(static_cast<std::uint64_t>(asInt));
            return mix(std::bit_cast<std::uint64_t>(v_.number));
        }
        case Kind::string:
            return keyHash(JsonAccess::string(*this));
        case Kind::array: {
            std::uint64_t h = 0xa54ff53a5f1d36f1ULL;
            for (const Json& item : JsonAccess::array(*this)) h = mix(h + item.hash());
            return h;
        }
        case Kind::object: {
            // Order-independent: a sum of per-member hashes.
            const JsonObject& object = JsonAccess::object(*this);
            std::uint64_t h = object.size();
            for (const auto& [key, value] : object) h += mix(keyHash(key) ^ mix(value.hash()));
            return mix(h);
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// JsonObject

// Open addressing over member positions. Each slot holds the upper half of the key's hash and
// the member position + 1 (0 marks an empty slot); capacity stays at least twice the size.
struct JsonObject::Index {
    explicit Index(std::size_t capacity) : mask(capacity - 1), slots(new std::uint64_t[capacity]()) {}
    Index(const Index& other) : mask(other.mask), slots(new std::uint64_t[other.mask + 1]) {
        std::memcpy(slots.get(), other.slots.get(), (mask + 1) * sizeof(std::uint64_t));
    }

    bool hasRoomFor(std::size_t count) const noexcept { return count * 2 <= mask + 1; }

    void insert(std::uint64_t hash, std::size_t position) noexcept {
        std::size_t slot = hash & mask;
        while (slots[slot] != 0) slot = (slot + 1) & mask;
        slots[slot] = (hash & 0xffffffff00000000ULL) | (position + 1);
    }

    std::size_t lookup(const Members& members, std::string_view key) const noexcept {
        const std::uint64_t hash = keyHash(key);
        const std::uint64_t tag = hash & 0xffffffff00000000ULL;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t entry = slots[slot];
            if (entry == 0) return npos;
            if ((entry & 0xffffffff00000000ULL) == tag) {
                const std::size_t position = (entry & 0xffffffffULL) - 1;
                if (sameKey(key, members[position].first)) return position;
            }
        }
    }

    static Index* build(const Members& members) {
        std::size_t capacity = 16;
        while (!(members.size() * 2 <= capacity)) capacity *= 2;
        auto* index = new Index(capacity);
        for (std::size_t i = 0; i < members.size(); ++i) index->insert(keyHash(members[i].first), i);
        return index;
    }

    std::size_t mask;
    std::unique_ptr<std::uint64_t[]> slots;
};

JsonObject::JsonObject() = default;

JsonObject::JsonObject(std::initializer_list<std::pair<std::string_view, Json>> members) {
    members_.reserve(members.size());
    for (const auto& [key, value] : members) set(key, value);
}

JsonObject::JsonObject(const JsonObject& other) : members_(other.members_) {
    if (const Index* index = other.index_.load(std::memory_order_acquire))
        index_.store(new Index(*index), std::memory_order_relaxed);
}

JsonObject::JsonObject(JsonObject&& other) noexcept
    : members_(std::move(other.members_)), index_(other.index_.exchange(nullptr, std::memory_order_relaxed)) {
    other.members_.clear();
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) *this = JsonObject(other);
    return *this;
}

JsonObject& JsonObject::operator=(JsonObject&& other) noexcept {
    if (this != &other) {
        members_ = std::move(other.members_);
        other.members_.clear();
        delete index_.exchange(other.index_.exchange(nullptr, std::memory_order_relaxed),
                               std::memory_order_relaxed);
    }
    return *this;
}

JsonObject::~JsonObject() {
    delete index_.load(std::memory_order_relaxed);
}

JsonObject::Index* JsonObject::index() const noexcept {
    Index* existing = index_.load(std::memory_order_acquire);
    if (existing) return existing;
    Index* fresh = nullptr;
    try {
        fresh = Index::build(members_);
    } catch (const std::bad_alloc&) {
        return nullptr;  // lookups fall back to a linear scan
    }
    if (index_.compare_exchange_strong(existing, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        return fresh;
    delete fresh;  // another thread published its index first
    return existing;
}

void JsonObject::dropIndex() noexcept {
    delete index_.exchange(nullptr, std::memory_order_relaxed);
}

std::size_t JsonObject::indexOf(std::string_view key) const noexcept {
    if (members_.size() > kLinearLookupLimit) {
        if (const Index* idx = index()) return idx->lookup(members_, key);
    }
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (sameKey(key, members_[i].first)) return i;
    }
    return npos;
}

const Json* JsonObject::find(std::string_view key) const noexcept {
    const std::size_t position = indexOf(key);
    return position == npos ? nullptr : &members_[position].second;
}

const Json& JsonObject::operator[](std::string_view key) const noexcept {
    const Json* found = find(key);
    return found ? *found : Json::null();
}

void JsonObject::set(std::string_view key, Json value) {
    const std::size_t position = indexOf(key);
    if (position != npos) {
        members_[position].second = std::move(value);
        return;
    }
    members_.emplace_back(std::string(key), std::move(value));
    if (Index* idx = index_.load(std::memory_order_relaxed)) {
        if (idx->hasRoomFor(members_.size()))
            idx->insert(keyHash(key), members_.size() - 1);
        else
            dropIndex();  // rebuilt, twice as large, on the next lookup
    }
}

bool JsonObject::erase(std::string_view key) {
    const std::size_t position = indexOf(key);
    if (position == npos) return false;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(position));
    dropIndex();
    return true;
}

bool operator==(const JsonObject& a, const JsonObject& b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.members_.size(); ++i) {
        const auto& [key, value] = a.members_[i];
        // Same order is the common case and needs no lookup.
        if (b.members_[i].first == key) {
            if (!(b.members_[i].second == value)) return false;
            continue;
        }
        const Json* other = b.find(key);
        if (other == nullptr || !(*other == value)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// 0: copied as is; otherwise the letter of the short escape, or 'u' for \u00XX.
constexpr auto kEscapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

// Whether any of the eight bytes is below 0x20, a quote or a backslash (may over-report; never
// under-reports).
inline bool mayNeedEscape(std::uint64_t w) noexcept {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t quote = w ^ (ones * '"');
    const std::uint64_t backslash = w ^ (ones * '\\');
    const std::uint64_t below = (w - ones * 0x20) & ~w;
    const std::uint64_t zeroQuote = (quote - ones) & ~quote;
    const std::uint64_t zeroBackslash = (backslash - ones) & ~backslash;
    return ((below | zeroQuote | zeroBackslash) & highs) != 0;
}

// Writes into the string's own storage through a cursor, growing it geometrically; the string is
// cut to the written length at the end.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out), cursor_(out.data() + out.size()), limit_(cursor_) {}

    void finish() { out_.resize(static_cast<std::size_t>(cursor_ - out_.data())); }

    void value(const Json& j) {
        switch (j.kind()) {
            case Json::Kind::null:
                put("null", 4);
                return;
            case Json::Kind::boolean:
                if (j.asBool())
                    put("true", 4);
                else
                    put("false", 5);
                return;
            case Json::Kind::integer:
                ensure(24);
                cursor_ = std::to_chars(cursor_, cursor_ + 24, j.asInt()).ptr;
                return;
            case Json::Kind::number: {
                const double d = j.asDouble();
                if (!std::isfinite(d))
                    throw JsonTypeError("cannot write " + formatJsonDouble(d) + " as JSON");
                ensure(32);
                cursor_ += json_detail::formatJsonDoubleTo(d, cursor_);
                return;
            }
            case Json::Kind::string:
                string(JsonAccess::string(j));
                return;
            case Json::Kind::array: {
                const JsonArray& items = JsonAccess::array(j);
                put('[');
                for (std::size_t i = 0; i < items.size(); ++i) {
                    if (i != 0) put(',');
                    value(items[i]);
                }
                put(']');
                return;
            }
            case Json::Kind::object: {
                put('{');
                bool first = true;
                for (const auto& [key, item] : JsonAccess::object(j)) {
                    if (!first) put(',');
                    first = false;
                    string(key);
                    put(':');
                    value(item);
                }
                put('}');
                return;
            }
        }
    }

private:
    void ensure(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - cursor_) < n) grow(n);
    }

    void grow(std::size_t n) {
        const std::size_t used = static_cast<std::size_t>(cursor_ - out_.data());
        out_.resize(std::max({out_.size() * 2, used + n, std::size_t{256}}));
        cursor_ = out_.data() + used;
        limit_ = out_.data() + out_.size();
    }

    void put(char c) {
        ensure(1);
        *cursor_++ = c;
    }

    void put(const char* text, std::size_t n) {
        ensure(n);
        std::memcpy(cursor_, text, n);
        cursor_ += n;
    }

    void string(std::string_view s) {
        const char* src = s.data();
        const char* const end = src + s.size();
        ensure(s.size() + 2);
        *cursor_++ = '"';
        const char* run = src;  // start of the bytes not yet copied
        for (;;) {
            while (end - src >= 8) {
                std::uint64_t w;
                std::memcpy(&w, src, 8);
                if (mayNeedEscape(w)) break;
                src += 8;
            }
            const char* const stop = std::min(end, src + 8);
            while (src < stop && kEscapes[static_cast<unsigned char>(*src)] == 0) ++src;
            if (src == end) break;
            if (src == stop) continue;  // the eight-byte test over-reported
            const auto c = static_cast<unsigned char>(*src);
            const std::size_t clean = static_cast<std::size_t>(src - run);
            ensure(clean + 6 + static_cast<std::size_t>(end - src) + 1);
            std::memcpy(cursor_, run, clean);
            cursor_ += clean;
            const char escape = kEscapes[c];
            *cursor_++ = '\\';
            if (escape == 'u') {
                static constexpr char kHex[] = "0123456789abcdef";
                cursor_[0] = 'u';
                cursor_[1] = '0';
                cursor_[2] = '0';
                cursor_[3] = kHex[c >> 4];
                cursor_[4] = kHex[c & 15];
                cursor_ += 5;
            } else {
                *cursor_++ = escape;
            }
            run = ++src;
        }
        const std::size_t clean = static_cast<std::size_t>(end - run);
        ensure(clean + 1);
        std::memcpy(cursor_, run, clean);
        cursor_ += clean;
        *cursor_++ = '"';
    }

    std::string& out_;
    char* cursor_;
    char* limit_;
};

}  // namespace

void Json::dumpTo(std::string& out) const {
    const std::size_t start = out.size();
    try {
        Writer writer(out);
        writer.value(*this);
        writer.finish();
    } catch (...) {
        out.resize(start);  // no half-written text is left behind
        throw;
    }
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

// Matches simdjson's default depth limit, so both readers accept the same documents.
constexpr int kMaxDepth = static_cast<int>(simdjson::DEFAULT_MAX_DEPTH);

// The thread's simdjson parser keeps its buffers between calls; a parser grown by an unusually
// large document gives its memory back instead of holding it for the life of the thread.
constexpr std::size_t kRetainedParserCapacity = std::size_t{8} << 20;

// Objects up to this size are checked for repeated keys while they are built, through a 64-bit
// filter of cheap key traits; larger ones go through the hash index.
constexpr std::size_t kFilteredKeyCheckLimit = 32;

inline std::uint64_t keyTraitBit(std::string_view key) noexcept {
    if (key.empty()) return 1;
    const auto first = static_cast<unsigned char>(key.front());
    const auto last = static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << ((key.size() * 7 + first * 3 + last) & 63);
}

// Copies a document parsed by simdjson into Json values, with the nodes packed into blocks. It reads
// simdjson's tape directly (the format is documented and stable across releases; the element API
// costs a third more here): one 64-bit word per value, the type in the top byte; containers hold
// the index just past their end and a saturated element count; numbers keep their bits in the
// next word; strings point into the string buffer at a 32-bit length followed by the bytes.
static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3, "check the tape layout read below");

class TapeReader {
public:
    explicit TapeReader(const simdjson::dom::document& document)
        : tape_(document.tape.get()), strings_(document.string_buf.get()) {}

    Json root() {
        Json result;
        std::size_t at = 1;  // tape_[0] is the root marker
        read(at, result);
        return result;
    }

private:
    static constexpr std::uint64_t kPayloadMask = simdjson::internal::JSON_VALUE_MASK;

    static char typeOf(std::uint64_t word) noexcept { return static_cast<char>(word >> 56); }
    static std::size_t endOf(std::uint64_t word) noexcept { return static_cast<std::uint32_t>(word); }
    static std::size_t countOf(std::uint64_t word) noexcept {
        return (word >> 32) & simdjson::internal::JSON_COUNT_MASK;
    }

    std::string_view string(std::uint64_t word) const noexcept {
        const std::uint8_t* at = strings_ + (word & kPayloadMask);
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }

    template <class T>
    T bitsAt(std::size_t at) const noexcept {
        T value;
        std::memcpy(&value, &tape_[at], sizeof value);
        return value;
    }

    // Reads the value at `at` into `out` (null on entry) and moves `at` past it.
    void read(std::size_t& at, Json& out) {
        const std::uint64_t word = tape_[at];
        switch (typeOf(word)) {
            case '[':
                array(at, word, out);
                return;
            case '{':
                object(at, word, out);
                return;
            case '"':
                ++at;
                JsonAccess::setNode(out, Json::Kind::string, arena_.make<StringNode>(string(word)));
                return;
            case 'l':
                JsonAccess::setInt(out, bitsAt<std::int64_t>(at + 1));
                at += 2;
                return;
            case 'u':
                // Above the signed range: the runtime we mirror has 64-bit signed integers only.
                JsonAccess::setDouble(out, static_cast<double>(bitsAt<std::uint64_t>(at + 1)));
                at += 2;
                return;
            case 'd':
                JsonAccess::setDouble(out, bitsAt<double>(at + 1));
                at += 2;
                return;
            case 't':
            case 'f':
                JsonAccess::setBool(out, typeOf(word) == 't');
                ++at;
                return;
            default:  // 'n'
                ++at;
                return;
        }
    }

    void array(std::size_t& at, std::uint64_t word, Json& out) {
        auto* node = arena_.make<ArrayNode>(json_detail::arenaResource());
        JsonAccess::setNode(out, Json::Kind::array, node);
        JsonArray& items = node->value;
        const std::size_t end = endOf(word) - 1;  // the closing ']'
        items.reserve(countOf(word));
        for (++at; at < end;) read(at, items.emplace_back());
        at = end + 1;
    }

    void object(std::size_t& at, std::uint64_t word, Json& out) {
        auto* node = arena_.make<ObjectNode>(json_detail::arenaResource());
        JsonAccess::setNode(out, Json::Kind::object, node);
        JsonObject& object = node->value;
        auto& members = JsonAccess::members(object);
        const std::size_t end = endOf(word) - 1;  // the closing '}'
        const std::size_t size = countOf(word);
        members.reserve(size);
        ++at;
        if (size > kFilteredKeyCheckLimit) {
            while (at < end) {
                const std::string_view key = string(tape_[at++]);
                Json value;
                read(at, value);
                object.set(key, std::move(value));
            }
            at = end + 1;
            return;
        }
        std::uint64_t seen = 0;
        while (at < end) {
            const std::string_view key = string(tape_[at++]);
            const std::uint64_t bit = keyTraitBit(key);
            if (seen & bit) {
                // Possibly a repeated key: it keeps its first place and takes the last value.
                auto repeated = std::find_if(members.begin(), members.end(),
                                             [&](const auto& member) { return sameKey(key, member.first); });
                if (repeated != members.end()) {
                    Json value;
                    read(at, value);
                    repeated->second = std::move(value);
                    continue;
                }
            }
            seen |= bit;
            read(at, members
                         .emplace_back(std::piecewise_construct,
                                       std::forward_as_tuple(key.data(), key.size()), std::forward_as_tuple())
                         .second);
        }
        at = end + 1;
    }

    const std::uint64_t* tape_;
    const std::uint8_t* strings_;
    json_detail::ParseArena arena_;
};

// A plain recursive-descent reader. It runs only when simdjson refuses a text: it accepts what
// simdjson leaves out on purpose (integers beyond 64 bits, out-of-range exponents, lone surrogate
// escapes) and, for truly malformed text, says what is wrong and where.
class TextReader {
public:
    explicit TextReader(std::string_view text)
        : begin_(text.data()), p_(begin_), end_(begin_ + text.size()) {}

    Json document() {
        skipSpace();
        if (p_ == end_) fail("empty input");
        Json result = value(0);
        skipSpace();
        if (p_ != end_) fail("unexpected text after the JSON value");
        return result;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { failAt(what, p_); }
    [[noreturn]] void failAt(const std::string& what, const char* where) const {
        throw JsonFormatError(what, static_cast<std::size_t>(where - begin_));
    }
    [[noreturn]] void failUnexpected() const {
        if (p_ == end_) fail("unexpected end of input");
        const auto c = static_cast<unsigned char>(*p_);
        if (c >= 0x20 && c < 0x7f) fail(std::string("unexpected character '") + static_cast<char>(c) + "'");
        static constexpr char kHex[] = "0123456789abcdef";
        fail(std::string("unexpected byte 0x") + kHex[c >> 4] + kHex[c & 15]);
    }

    void skipSpace() noexcept {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    Json value(int depth) {
        if (p_ == end_) fail("unexpected end of input");
        switch (*p_) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"':
                return Json(string());
            case 't':
                literal("true");
                return Json(true);
            case 'f':
                literal("false");
                return Json(false);
            case 'n':
                literal("null");
                return Json();
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return number();
                failUnexpected();
        }
    }

    void literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            fail("invalid literal");
        p_ += word.size();
    }

    void enter(int depth) const {
        if (depth > kMaxDepth) fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    Json array(int depth) {
        enter(depth);
        ++p_;
        JsonArray items;
        skipSpace();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return Json(std::move(items));
        }
        for (;;) {
            skipSpace();
            items.push_back(value(depth));
            skipSpace();
            if (p_ == end_) fail("unexpected end of input");
            if (*p_ == ']') {
                ++p_;
                return Json(std::move(items));
            }
            if (*p_ != ',') fail("expected ',' or ']'");
            const char* comma = p_++;
            skipSpace();
            if (p_ < end_ && *p_ == ']') failAt("trailing comma", comma);
        }
    }

    Json object(int depth) {
        enter(depth);
        ++p_;
        JsonObject members;
        skipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return Json(std::move(members));
        }
        for (;;) {
            skipSpace();
            if (p_ == end_) fail("unexpected end of input");
            if (*p_ != '"') fail("expected a string key");
            const std::string key = string();
            skipSpace();
            if (p_ == end_) fail("unexpected end of input");
            if (*p_ != ':') fail("expected ':' after the key");
            ++p_;
            skipSpace();
            members.set(key, value(depth));
            skipSpace();
            if (p_ == end_) fail("unexpected end of input");
            if (*p_ == '}') {
                ++p_;
                return Json(std::move(members));
            }
            if (*p_ != ',') fail("expected ',' or '}'");
            const char* comma = p_++;
            skipSpace();
            if (p_ < end_ && *p_ == '}') failAt("trailing comma", comma);
        }
    }

    static int hexValue(char c) noexcept {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // The four hex digits after "\u" at `at`, or -1.
    int hex4(const char* at) const noexcept {
        if (end_ - at < 4) return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(at[i]);
            if (digit < 0) return -1;
            code = code * 16 + digit;
        }
        return code;
    }

    static void appendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
        }
    }

    // Length of the well-formed UTF-8 sequence at p_ (lead byte >= 0x80), or 0.
    std::size_t utf8Sequence() const noexcept {
        const auto* s = reinterpret_cast<const unsigned char*>(p_);
        const std::size_t available = static_cast<std::size_t>(end_ - p_);
        const unsigned char lead = s[0];
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            if (lead == 0xe0) low = 0xa0;   // overlong
            if (lead == 0xed) high = 0x9f;  // UTF-16 surrogates
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;   // overlong
            if (lead == 0xf4) high = 0x8f;  // beyond U+10FFFF
        } else {
            return 0;
        }
        if (available < length) return 0;
        if (s[1] < low || s[1] > high) return 0;
        for (std::size_t i = 2; i < length; ++i) {
            if ((s[i] & 0xc0) != 0x80) return 0;
        }
        return length;
    }

    std::string string() {
        const char* const opening = p_++;
        std::string out;
        for (;;) {
            if (p_ == end_) failAt("unterminated string", opening);
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return out;
            }
            if (c == '\\') {
                escape(out, opening);
            } else if (c < 0x20) {
                fail("unescaped control character in string");
            } else if (c < 0x80) {
                out.push_back(static_cast<char>(c));
                ++p_;
            } else {
                const std::size_t length = utf8Sequence();
                if (length == 0) fail("invalid UTF-8 in string");
                out.append(p_, length);
                p_ += length;
            }
        }
    }

    void escape(std::string& out, const char* opening) {
        const char* const backslash = p_++;
        if (p_ == end_) failAt("unterminated string", opening);
        const char c = *p_++;
        switch (c) {
            case '"':
                out.push_back('"');
                return;
            case '\\':
                out.push_back('\\');
                return;
            case '/':
                out.push_back('/');
                return;
            case 'b':
                out.push_back('\b');
                return;
            case 'f':
                out.push_back('\f');
                return;
            case 'n':
                out.push_back('\n');
                return;
            case 'r':
                out.push_back('\r');
                return;
            case 't':
                out.push_back('\t');
                return;
            case 'u':
                break;
            default:
                failAt(std::string("invalid escape '\\") + (c >= 0x20 && c < 0x7f ? std::string(1, c) : "?") +
                           "'",
                       backslash);
        }
        const int unit = hex4(p_);
        if (unit < 0) failAt("invalid \\u escape", backslash);
        p_ += 4;
        if (unit >= 0xd800 && unit <= 0xdbff) {
            // A pair of escapes makes one code point beyond the basic plane.
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
                const int low = hex4(p_ + 2);
                if (low >= 0xdc00 && low <= 0xdfff) {
                    p_ += 6;
                    appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xd800) << 10) +
                                        (static_cast<std::uint32_t>(low) - 0xdc00));
                    return;
                }
            }
            appendUtf8(out, 0xfffd);  // a lone surrogate has no UTF-8 form
            return;
        }
        if (unit >= 0xdc00 && unit <= 0xdfff) {
            appendUtf8(out, 0xfffd);
            return;
        }
        appendUtf8(out, static_cast<std::uint32_t>(unit));
    }

    Json number() {
        const char* const start = p_;
        if (*p_ == '-') ++p_;
        auto digit = [this] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
        if (!digit()) failAt("invalid number", start);
        if (*p_ == '0') {
            ++p_;
            if (digit()) failAt("invalid number (leading zero)", start);
        } else {
            while (digit()) ++p_;
        }
        bool integral = true;
        if (p_ < end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (!digit()) failAt("invalid number", start);
            while (digit()) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digit()) failAt("invalid number", start);
            while (digit()) ++p_;
        }
        if (integral) {
            std::int64_t value = 0;
            const auto result = std::from_chars(start, p_, value);
            if (result.ec == std::errc()) return JsonAccess::fromInt(value);
            // Beyond 64 bits: a double, as the runtime we mirror reads it.
        }
        double value = 0;
        const auto result = std::from_chars(start, p_, value);
        if (result.ec == std::errc::result_out_of_range) value = outOfRange(start, p_);
        return Json(value);
    }

    // The double of a number too large or too small for one: infinity or zero with its sign.
    static double outOfRange(const char* start, const char* end) {
        const bool negative = *start == '-';
        const char* p = negative ? start + 1 : start;
        bool seenNonZero = false;
        long long integerDigits = 0;
        long long leadingFractionZeros = 0;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (*p != '0' || seenNonZero) {
                seenNonZero = true;
                ++integerDigits;
            }
        }
        if (p < end && *p == '.') {
            for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
                if (!seenNonZero) {
                    if (*p == '0')
                        ++leadingFractionZeros;
                    else
                        seenNonZero = true;
                }
            }
        }
        // Decimal exponent of the leading non-zero digit.
        long long magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            const bool negativeExponent = *p == '-';
            if (*p == '+' || *p == '-') ++p;
            long long exponent = 0;
            for (; p < end; ++p) exponent = std::min(exponent * 10 + (*p - '0'), 1LL << 40);
            magnitude += negativeExponent ? -exponent : exponent;
        }
        const double result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -result : result;
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
};

}  // namespace

Json Json::parse(std::string_view text) {
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), /*realloc_if_needed=*/true).get(root) == simdjson::SUCCESS) {
        Json result = TapeReader(parser.doc).root();
        if (parser.capacity() > kRetainedParserCapacity) parser = simdjson::dom::parser{};
        return result;
    }
    if (parser.capacity() > kRetainedParserCapacity) parser = simdjson::dom::parser{};
    return TextReader(text).document();
}

}  // namespace ui
