#pragma once
// The project's JSON value.
//
// Kinds are kept apart the way the game server's own runtime keeps them: a 64-bit integer and a
// double are different kinds, so "7.0" read from the wire stays a double and is written back as
// "7.0". Objects keep insertion order; a repeated key keeps its first place and takes the last
// value. Arrays and objects are shared immutable storage with copy-on-write, so copying a Json is
// cheap and records can hold sub-trees without deep copies.
//
// A parsed document keeps its nodes and container buffers in arena regions of its own (a few per
// region, freed with the last value that uses them), so parsing costs few heap allocations. Arrays and
// objects are std::pmr containers for that reason; one built by hand uses the default memory
// resource, and a parsed one is copied out of the arena when it is first changed.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ui {

class Json;
class JsonObject;
using JsonArray = std::pmr::vector<Json>;

namespace json_detail {
struct NodeBlock;
struct ObjectNode;
// Header of the shared storage behind strings, arrays and objects. Nodes made by the parser live in
// small shared blocks (`block`); others come from the heap (`block` null).
struct Node {
    std::atomic<std::size_t> refs{1};
    NodeBlock* block = nullptr;
};
// Writes formatJsonDouble(value) into `out` (at least 32 bytes) and returns the length.
std::size_t formatJsonDoubleTo(double value, char* out) noexcept;
}  // namespace json_detail

// Malformed text: `what()` says what went wrong and where ("... at byte N").
class JsonFormatError : public std::runtime_error {
public:
    JsonFormatError(const std::string& message, std::size_t offset);
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

// A value was asked for as a kind it is not, or a non-finite number was written.
class JsonTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Json {
public:
    enum class Kind : std::uint8_t { null, boolean, integer, number, string, array, object };

    Json() noexcept;
    Json(std::nullptr_t) noexcept;
    Json(bool value) noexcept;
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    Json(I value) noexcept : Json(FromInt{}, static_cast<std::int64_t>(value)) {}
    Json(double value) noexcept;
    Json(float value) noexcept : Json(static_cast<double>(value)) {}
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    Json(JsonArray value);
    Json(JsonObject value);

    Json(const Json&) noexcept;
    Json(Json&&) noexcept;
    Json& operator=(const Json&) noexcept;
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json array(std::initializer_list<Json> items = {});
    static Json object(std::initializer_list<std::pair<std::string_view, Json>> members = {});

    Kind kind() const noexcept { return kind_; }
    bool isNull() const noexcept { return kind_ == Kind::null; }
    bool isBool() const noexcept { return kind_ == Kind::boolean; }
    bool isInt() const noexcept { return kind_ == Kind::integer; }
    bool isDouble() const noexcept { return kind_ == Kind::number; }
    bool isNumber() const noexcept { return kind_ == Kind::integer || kind_ == Kind::number; }
    bool isString() const noexcept { return kind_ == Kind::string; }
    bool isArray() const noexcept { return kind_ == Kind::array; }
    bool isObject() const noexcept { return kind_ == Kind::object; }

    // Typed access; each throws JsonTypeError when the kind does not match.
    bool asBool() const;
    std::int64_t asInt() const;  // integers only
    double asDouble() const;     // integers and doubles
    const std::string& asString() const;
    const JsonArray& asArray() const;
    const JsonObject& asObject() const;

    // Copy-on-write mutable access; a null value becomes an empty array or object first. Finish
    // writing through the returned reference before copying this value: a copy shares the storage.
    JsonArray& mutableArray();
    JsonObject& mutableObject();

    // Object lookup: nullptr when this is not an object or has no such key.
    const Json* find(std::string_view key) const noexcept;
    bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }
    // A shared null value when missing or when this is not an object / the index is out of range.
    const Json& operator[](std::string_view key) const noexcept;
    const Json& operator[](const char* key) const noexcept { return (*this)[std::string_view(key)]; }
    const Json& at(std::size_t index) const noexcept;
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t size() const noexcept;

    // Parses one JSON text (RFC 8259, UTF-8). Integers beyond 64 bits become doubles.
    static Json parse(std::string_view text);

    // Compact text: integers as integers, doubles as the shortest text that reads back to the same
    // double with ".0" for whole values ("7.0", "1e+21", "0.1"), strings escaped with the short
    // escapes and \u00XX for other control characters, "/" and non-ASCII kept as they are.
    // Throws JsonTypeError for NaN or infinity.
    std::string dump() const;
    void dumpTo(std::string& out) const;

    // Deep equality. Numbers compare by value across kinds (7 == 7.0), as the server's runtime does;
    // object member order does not matter.
    friend bool operator==(const Json& a, const Json& b) noexcept;
    std::size_t hash() const noexcept;

    static const Json& null();

private:
    struct FromInt {};
    Json(FromInt, std::int64_t value) noexcept;
    bool holdsNode() const noexcept { return kind_ >= Kind::string; }
    void release() noexcept;

    union Payload {
        bool boolean;
        std::int64_t integer;
        double number;
        // string, array or object storage; shared and immutable until a mutable accessor detaches it.
        json_detail::Node* node;
    };
    Kind kind_;
    Payload v_;
    friend class JsonObject;
    friend struct JsonAccess;
};

// An insertion-ordered object. Lookups stay fast on large objects through an index built on demand.
class JsonObject {
public:
    using Member = std::pair<std::string, Json>;
    using Members = std::pmr::vector<Member>;
    using const_iterator = Members::const_iterator;

    JsonObject();
    JsonObject(std::initializer_list<std::pair<std::string_view, Json>> members);
    JsonObject(const JsonObject&);
    JsonObject(JsonObject&&) noexcept;
    JsonObject& operator=(const JsonObject&);
    JsonObject& operator=(JsonObject&&) noexcept;
    ~JsonObject();

    std::size_t size() const noexcept { return members_.size(); }
    bool empty() const noexcept { return members_.empty(); }
    const_iterator begin() const noexcept { return members_.begin(); }
    const_iterator end() const noexcept { return members_.end(); }
    const Members& members() const noexcept { return members_; }

    const Json* find(std::string_view key) const noexcept;
    bool contains(std::string_view key) const noexcept { return find(key) != nullptr; }
    const Json& operator[](std::string_view key) const noexcept;

    // A new key goes to the end; an existing key keeps its place and takes the new value.
    void set(std::string_view key, Json value);
    bool erase(std::string_view key);
    void reserve(std::size_t n) { members_.reserve(n); }

    friend bool operator==(const JsonObject& a, const JsonObject& b) noexcept;

private:
    struct Index;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // A parsed object's members live in the document's arena.
    explicit JsonObject(std::pmr::memory_resource* resource) : members_(resource) {}
    std::size_t indexOf(std::string_view key) const noexcept;
    Index* index() const noexcept;
    void dropIndex() noexcept;

    Members members_;
    // Built on the first lookup of a large object; const lookups from several threads may race to
    // build it, so it is published with a compare-and-swap.
    mutable std::atomic<Index*> index_{nullptr};
    friend struct JsonAccess;
    friend struct json_detail::ObjectNode;
};

inline bool operator!=(const Json& a, const Json& b) noexcept {
    return !(a == b);
}

// The cheap members are inline: copying and destroying values is the hot path of every consumer.
inline Json::Json() noexcept : kind_(Kind::null), v_{} {}
inline Json::Json(std::nullptr_t) noexcept : Json() {}
inline Json::Json(bool value) noexcept : kind_(Kind::boolean), v_{} {
    v_.boolean = value;
}
inline Json::Json(FromInt, std::int64_t value) noexcept : kind_(Kind::integer), v_{} {
    v_.integer = value;
}
inline Json::Json(double value) noexcept : kind_(Kind::number), v_{} {
    v_.number = value;
}
inline Json::Json(const Json& other) noexcept : kind_(other.kind_), v_(other.v_) {
    if (holdsNode()) v_.node->refs.fetch_add(1, std::memory_order_relaxed);
}
inline Json::Json(Json&& other) noexcept : kind_(other.kind_), v_(other.v_) {
    other.kind_ = Kind::null;
}
// Both assignments read `other` before releasing the old value: `other` may live inside it.
inline Json& Json::operator=(const Json& other) noexcept {
    const Kind kind = other.kind_;
    const Payload value = other.v_;
    if (kind >= Kind::string) value.node->refs.fetch_add(1, std::memory_order_relaxed);
    if (holdsNode()) release();
    kind_ = kind;
    v_ = value;
    return *this;
}
inline Json& Json::operator=(Json&& other) noexcept {
    const Kind kind = other.kind_;
    const Payload value = other.v_;
    other.kind_ = Kind::null;
    if (holdsNode()) release();
    kind_ = kind;
    v_ = value;
    return *this;
}
inline Json::~Json() {
    if (holdsNode()) release();
}

// Prints a double the way the original script runtime prints it inside JSON: shortest round-trip
// digits, ".0" on whole values below 1e21 ("7.0"), exponent form "1e+21" / "1e-7". Non-finite
// values print as that runtime prints them ("NaN", "Infinity"); Json::dump refuses them instead.
std::string formatJsonDouble(double value);
// Prints a number the way a browser script prints it in text: 7.0 gives "7", -0.0 gives "0",
// 1e21 gives "1e+21", NaN gives "NaN", infinity gives "Infinity".
std::string jsNumberToString(double value);

}  // namespace ui

template <>
struct std::hash<ui::Json> {
    std::size_t operator()(const ui::Json& j) const noexcept { return j.hash(); }
};
