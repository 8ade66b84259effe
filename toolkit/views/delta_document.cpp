#include "toolkit/views/delta_document.h"

#include <algorithm>
#include <set>

#include "toolkit/views/text_editing_value.h"

namespace ui {

namespace {

constexpr char16_t kEmbedChar = u'\uFFFC';

const std::set<std::string>& lineAttributes() {
    static const std::set<std::string> names = {"header", "blockquote", "code-block", "list", "indent", "align",
                                                "direction"};
    return names;
}

DeltaAttributes inlineOnly(const DeltaAttributes& attributes) {
    DeltaAttributes out;
    for (const auto& [name, value] : attributes) {
        if (!isLineAttribute(name) && !value.isNull()) out.emplace(name, value);
    }
    return out;
}

void applyAttributes(DeltaAttributes& target, const DeltaAttributes& changes, bool lineLevel) {
    for (const auto& [name, value] : changes) {
        if (isLineAttribute(name) != lineLevel) continue;
        if (value.isNull()) target.erase(name);
        else target[name] = value;
    }
}

bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

bool isLineAttribute(const std::string& name) { return lineAttributes().count(name) > 0; }

int DeltaOperation::length() const {
    if (const auto* text = std::get_if<std::u16string>(&insert)) return static_cast<int>(text->size());
    return 1;
}

DeltaDocument::DeltaDocument() {
    ops_.push_back({std::u16string(u"\n"), {}});
    length_ = 1;
}

DeltaDocument DeltaDocument::fromJson(const Json& ops) {
    if (!ops.isArray()) throw DeltaFormatError("a document is an array of operations");
    DeltaDocument doc;
    doc.ops_.clear();
    for (const Json& op : ops.asArray()) {
        if (!op.isObject()) throw DeltaFormatError("an operation is an object");
        const Json* insert = op.find("insert");
        if (insert == nullptr) throw DeltaFormatError("an operation without an insert");
        DeltaOperation out;
        if (const Json* attributes = op.find("attributes")) {
            if (!attributes->isObject()) throw DeltaFormatError("attributes are an object");
            for (const auto& [name, value] : attributes->asObject()) {
                if (!value.isNull()) out.attributes.emplace(std::string(name), value);
            }
        }
        if (insert->isString()) {
            out.insert = toUtf16(insert->asString());
        } else if (insert->isObject() && insert->asObject().size() == 1) {
            const auto& [type, data] = *insert->asObject().begin();
            out.insert = DeltaEmbed{std::string(type), data, type != "mention"};
        } else {
            throw DeltaFormatError("an insert is a text or an object with one embed");
        }
        if (out.length() > 0) doc.ops_.push_back(std::move(out));
    }
    if (doc.ops_.empty() || doc.charAtEnd() != u'\n') doc.ops_.push_back({std::u16string(u"\n"), {}});
    doc.normalize();
    return doc;
}

Json DeltaDocument::toJson() const {
    JsonArray out;
    for (const DeltaOperation& op : ops_) {
        JsonObject object;
        if (const auto* text = std::get_if<std::u16string>(&op.insert)) {
            object.set("insert", Json(toUtf8(*text)));
        } else {
            const auto& embed = std::get<DeltaEmbed>(op.insert);
            JsonObject inner;
            inner.set(embed.type, embed.data);
            object.set("insert", Json(std::move(inner)));
        }
        if (!op.attributes.empty()) {
            JsonObject attributes;
            for (const auto& [name, value] : op.attributes) attributes.set(name, value);
            object.set("attributes", Json(std::move(attributes)));
        }
        out.push_back(Json(std::move(object)));
    }
    return Json(std::move(out));
}

std::u16string DeltaDocument::plainText() const {
    std::u16string out;
    out.reserve(static_cast<std::size_t>(length_));
    for (const DeltaOperation& op : ops_) {
        if (const auto* text = std::get_if<std::u16string>(&op.insert)) out += *text;
        else out += kEmbedChar;
    }
    return out;
}

char16_t DeltaDocument::charAtEnd() const {
    if (ops_.empty()) return 0;
    const auto* text = std::get_if<std::u16string>(&ops_.back().insert);
    return text && !text->empty() ? text->back() : kEmbedChar;
}

char16_t DeltaDocument::charAt(int index) const {
    int position = 0;
    for (const DeltaOperation& op : ops_) {
        const int n = op.length();
        if (index < position + n) {
            if (const auto* text = std::get_if<std::u16string>(&op.insert)) return (*text)[index - position];
            return kEmbedChar;
        }
        position += n;
    }
    return 0;
}

std::size_t DeltaDocument::splitAt(int index) {
    int position = 0;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
        const int n = ops_[i].length();
        if (index == position) return i;
        if (index < position + n) {
            auto& text = std::get<std::u16string>(ops_[i].insert);  // embeds have length 1: never split
            DeltaOperation tail{text.substr(static_cast<std::size_t>(index - position)), ops_[i].attributes};
            text.resize(static_cast<std::size_t>(index - position));
            ops_.insert(ops_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        position += n;
    }
    return ops_.size();
}

void DeltaDocument::normalize() {
    std::vector<DeltaOperation> merged;
    for (DeltaOperation& op : ops_) {
        if (op.length() == 0) continue;
        if (!merged.empty() && !op.isEmbed() && !merged.back().isEmbed() &&
            merged.back().attributes == op.attributes) {
            // Line attributes live on line breaks only: a break never merges with its neighbours' text.
            auto& last = std::get<std::u16string>(merged.back().insert);
            const auto& text = std::get<std::u16string>(op.insert);
            if (op.attributes.empty() || (last.find(u'\n') == std::u16string::npos &&
                                          text.find(u'\n') == std::u16string::npos)) {
                last += text;
                continue;
            }
        }
        merged.push_back(std::move(op));
    }
    ops_ = std::move(merged);
    length_ = 0;
    for (const DeltaOperation& op : ops_) length_ += op.length();
}

void DeltaDocument::insert(int index, std::u16string_view text, const DeltaAttributes& attributes) {
    if (text.empty()) return;
    index = std::clamp(index, 0, length_ - 1);
    if (index > 0 && index < length_ && isLow(charAt(index))) --index;  // never inside a surrogate pair
    // Split the text at its line breaks: each break ends a line that keeps the attributes of the
    // line it was typed in.
    const DeltaAttributes inlineAttributes = inlineOnly(attributes);
    DeltaAttributes lineOfIndex;
    for (const auto& [name, value] : styleAt(index)) {
        if (isLineAttribute(name)) lineOfIndex.emplace(name, value);
    }
    std::vector<DeltaOperation> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t br = text.find(u'\n', start);
        if (br == std::u16string_view::npos) {
            pieces.push_back({std::u16string(text.substr(start)), inlineAttributes});
            break;
        }
        if (br > start) pieces.push_back({std::u16string(text.substr(start, br - start)), inlineAttributes});
        pieces.push_back({std::u16string(u"\n"), lineOfIndex});
        start = br + 1;
    }
    const std::size_t at = splitAt(index);
    ops_.insert(ops_.begin() + static_cast<std::ptrdiff_t>(at), pieces.begin(), pieces.end());
    normalize();
}

void DeltaDocument::insertEmbed(int index, const DeltaEmbed& embed, const DeltaAttributes& attributes) {
    index = std::clamp(index, 0, length_ - 1);
    if (index > 0 && isLow(charAt(index))) --index;
    const std::size_t at = splitAt(index);
    ops_.insert(ops_.begin() + static_cast<std::ptrdiff_t>(at), DeltaOperation{embed, inlineOnly(attributes)});
    normalize();
}

void DeltaDocument::remove(int index, int length) {
    index = std::clamp(index, 0, length_ - 1);
    int end = std::clamp(index + std::max(length, 0), index, length_ - 1);  // the final break stays
    if (index > 0 && isLow(charAt(index))) --index;
    if (end < length_ - 1 && end > 0 && isLow(charAt(end))) ++end;
    if (end <= index) return;
    // The line that loses its break takes the attributes of the break that survives (the later one).
    const std::size_t first = splitAt(index);
    const std::size_t last = splitAt(end);
    ops_.erase(ops_.begin() + static_cast<std::ptrdiff_t>(first), ops_.begin() + static_cast<std::ptrdiff_t>(last));
    normalize();
}

void DeltaDocument::format(int index, int length, const DeltaAttributes& attributes) {
    index = std::clamp(index, 0, length_ - 1);
    int end = index + std::clamp(length, 0, length_ - index);
    const bool collapsed = end == index;
    index = codePointBoundary(index);
    if (collapsed) end = index;
    else if (end < length_ && codePointBoundary(end) != end) ++end;  // the whole pair
    bool hasInline = false;
    bool hasLine = false;
    for (const auto& entry : attributes) (isLineAttribute(entry.first) ? hasLine : hasInline) = true;
    if (hasInline && end > index) {
        // Line breaks keep their own (line) attributes: split them out of the range first.
        const std::u16string text = plainText();
        for (int position = index; position < end; ++position) {
            if (text[position] != u'\n') continue;
            splitAt(position);
            splitAt(position + 1);
        }
        const std::size_t first = splitAt(index);
        const std::size_t last = splitAt(end);
        for (std::size_t i = first; i < last; ++i) {
            const auto* piece = std::get_if<std::u16string>(&ops_[i].insert);
            if (piece && *piece == u"\n") continue;
            applyAttributes(ops_[i].attributes, attributes, false);
        }
    }
    if (hasLine) {
        // Every line break from the range's start up to the one ending the line at its end.
        const std::u16string text = plainText();
        const int lastLineEnd = static_cast<int>(text.find(u'\n', static_cast<std::size_t>(std::max(end - (end > index ? 1 : 0), index))));
        for (int position = index; position <= lastLineEnd; ++position) {
            if (text[position] != u'\n') continue;
            const std::size_t at = splitAt(position);
            splitAt(position + 1);
            applyAttributes(ops_[at].attributes, attributes, true);
        }
    }
    normalize();
}

DeltaAttributes DeltaDocument::styleAt(int index, int length) const {
    index = std::clamp(index, 0, length_ - 1);
    const int end = std::clamp(index + std::max(length, 0), index, length_);
    std::optional<DeltaAttributes> shared;
    int position = 0;
    const int from = length > 0 ? index : std::max(index - 1, 0);  // a caret takes its left neighbour's style
    const int to = length > 0 ? end : from + 1;
    DeltaAttributes line;
    bool lineFound = false;
    for (const DeltaOperation& op : ops_) {
        const int n = op.length();
        const auto* text = std::get_if<std::u16string>(&op.insert);
        if (position + n > from && position < to) {
            const bool onlyBreaks = text && text->find_first_not_of(u'\n') == std::u16string::npos;
            if (!onlyBreaks || (length == 0 && index == 0)) {
                DeltaAttributes mine = inlineOnly(op.attributes);
                if (!shared) {
                    shared = mine;
                } else {
                    for (auto it = shared->begin(); it != shared->end();) {
                        const auto found = mine.find(it->first);
                        it = found != mine.end() && found->second == it->second ? std::next(it) : shared->erase(it);
                    }
                }
            }
        }
        if (!lineFound && text && position + n > index) {
            const std::size_t br = text->find(u'\n', static_cast<std::size_t>(std::max(index - position, 0)));
            if (br != std::u16string::npos) {
                for (const auto& [name, value] : op.attributes) {
                    if (isLineAttribute(name)) line.emplace(name, value);
                }
                lineFound = true;
            }
        }
        position += n;
    }
    DeltaAttributes out = shared.value_or(DeltaAttributes{});
    out.insert(line.begin(), line.end());
    return out;
}

int DeltaDocument::codePointBoundary(int index) const {
    index = std::clamp(index, 0, length_ - 1);
    if (index > 0 && isLow(charAt(index)) && isHigh(charAt(index - 1))) --index;
    return index;
}

const DeltaEmbed* DeltaDocument::embedAt(int index) const {
    int position = 0;
    for (const DeltaOperation& op : ops_) {
        if (position == index) return std::get_if<DeltaEmbed>(&op.insert);
        position += op.length();
        if (position > index) return nullptr;
    }
    return nullptr;
}

}  // namespace ui
