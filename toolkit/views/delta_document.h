#pragma once
// A rich-text document as a list of inserts: runs of text and embeds, each with attributes. Inline
// attributes (bold, italic, underline, strike, code, link) style the characters they sit on; line
// attributes (header, blockquote, code-block, list, indent, align) sit on the line break that ends
// their line. An embed (an image, a quote block, a rule) takes one position. The document always ends
// with a line break, which can be neither removed nor followed by anything.
//
// Positions count UTF-16 units of plainText(), where every embed is U+FFFC.
//
//   ui::DeltaDocument doc;                     // "\n"
//   doc.insert(0, u"Hello world");
//   doc.format(0, 5, {{"bold", true}});
//   doc.format(3, 0, {{"header", 1}});         // the line around 3 becomes a heading
//   doc.toJson().dump();  // [{"insert":"Hello","attributes":{"bold":true}},{"insert":" world"},
//                         //  {"insert":"\n","attributes":{"header":1}}]

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/core/json.h"

namespace ui {

// Attribute values are JSON; a null value in format() removes the attribute.
using DeltaAttributes = std::map<std::string, Json>;

// Whether an attribute belongs to lines (on their line break) rather than to characters.
bool isLineAttribute(const std::string& name);

struct DeltaEmbed {
    std::string type;  // "image", "hvquote", ...
    Json data;
    // Block embeds stand on a line of their own.
    bool block = true;
    bool operator==(const DeltaEmbed&) const = default;
};

struct DeltaOperation {
    std::variant<std::u16string, DeltaEmbed> insert;
    DeltaAttributes attributes;

    bool isEmbed() const { return std::holds_alternative<DeltaEmbed>(insert); }
    int length() const;
    bool operator==(const DeltaOperation&) const = default;
};

// A document that is not well formed (empty, not ending with a line break, an unknown insert).
class DeltaFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class DeltaDocument {
public:
    // "\n".
    DeltaDocument();
    // From the ops form ([{"insert": "text" | {"<type>": data}, "attributes": {...}}]). A missing final
    // line break is added; anything else malformed throws DeltaFormatError.
    static DeltaDocument fromJson(const Json& ops);
    Json toJson() const;

    const std::vector<DeltaOperation>& operations() const { return ops_; }
    int length() const { return length_; }
    std::u16string plainText() const;
    bool isEmpty() const { return length_ == 1; }

    // Each edit clamps its range into the document and never touches the final line break. Inserted
    // text takes `attributes` as given (inline ones only; a line break inserted inside a formatted line
    // carries that line's attributes to the new line).
    void insert(int index, std::u16string_view text, const DeltaAttributes& attributes = {});
    void insertEmbed(int index, const DeltaEmbed& embed, const DeltaAttributes& attributes = {});
    void remove(int index, int length);
    // Inline attributes go on the characters in range (line breaks excluded); line attributes on the
    // line breaks ending every line the range touches (a collapsed range: its own line).
    void format(int index, int length, const DeltaAttributes& attributes);

    // The attributes shared by every character in the range (the caret's neighbour when collapsed),
    // with the line attributes of the line at `index`.
    DeltaAttributes styleAt(int index, int length = 0) const;
    // The embed at `index`, if one is there.
    const DeltaEmbed* embedAt(int index) const;
    // `index` clamped into the document and, when it falls between the halves of a surrogate pair,
    // moved to the pair's start: edits, formats and selections use whole code points only.
    int codePointBoundary(int index) const;

    bool operator==(const DeltaDocument& other) const { return ops_ == other.ops_; }

private:
    // Splits so that an operation starts at `index`; returns its position in ops_.
    std::size_t splitAt(int index);
    void normalize();
    char16_t charAt(int index) const;
    char16_t charAtEnd() const;

    std::vector<DeltaOperation> ops_;
    int length_ = 0;
};

}  // namespace ui
