#include "toolkit/core/utf8.h"

#include <cstdint>
#include <cstring>

namespace ui {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

enum class Step { valid, invalid, truncated };

struct Scan {
    Step step;
    std::size_t
        length;  // valid: the sequence; invalid: the maximal subpart (at least 1); truncated: what is there
};

// Examines the sequence starting at p[0] (n >= 1 bytes available), per the well-formed byte sequences of
// the Unicode standard (table 3-7): the second byte's range depends on the lead, which rules out overlongs,
// surrogates and values above U+10FFFF at the earliest byte.
Scan scanOne(const unsigned char* p, std::size_t n) {
    const unsigned char lead = p[0];
    if (lead < 0x80) return {Step::valid, 1};
    std::size_t need = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return {Step::invalid, 1};
    }
    for (std::size_t k = 1; k < need; ++k) {
        if (k >= n) return {Step::truncated, k};
        if (p[k] < lo || p[k] > hi) return {Step::invalid, k};
        lo = 0x80;
        hi = 0xBF;
    }
    return {Step::valid, need};
}

// Length of the longest well-formed prefix of p[0..n); ASCII runs are skipped eight bytes at a time.
std::size_t validPrefix(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const Scan s = scanOne(p + i, n - i);
        if (s.step != Step::valid) break;
        i += s.length;
    }
    return i;
}

// Appends the lossy decoding of `bytes` to `out` and returns how many bytes were consumed. With
// `keepTruncatedTail`, a truncated sequence at the very end is left unconsumed instead of replaced.
std::size_t appendLossy(std::string& out, std::string_view bytes, bool keepTruncatedTail) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t valid = validPrefix(p + i, n - i);
        out.append(bytes.substr(i, valid));
        i += valid;
        if (i == n) break;
        const Scan s = scanOne(p + i, n - i);
        if (s.step == Step::truncated && keepTruncatedTail) return i;
        out.append(replacement);
        i += s.length;
    }
    return i;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    return validPrefix(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == bytes.size();
}

std::string decodeUtf8Lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendLossy(out, bytes, false);
    return out;
}

std::string Utf8Decoder::decode(std::string_view chunk) {
    std::string out;
    std::size_t i = 0;
    // Complete (or reject) the sequence left over from the previous chunk one byte at a time: it can span
    // several small chunks.
    while (!pending_.empty() && i < chunk.size()) {
        pending_.push_back(chunk[i++]);
        const Scan s = scanOne(reinterpret_cast<const unsigned char*>(pending_.data()), pending_.size());
        if (s.step == Step::truncated) continue;
        if (s.step == Step::valid) {
            out.append(pending_);
        } else {
            // The waiting bytes were a valid start, so the byte just added is the one that broke it; it
            // belongs to what follows.
            out.append(replacement);
            --i;
        }
        pending_.clear();
    }
    if (i == chunk.size()) return out;

    const std::string_view rest = chunk.substr(i);
    out.reserve(out.size() + rest.size());
    const std::size_t consumed = appendLossy(out, rest, true);
    pending_.assign(rest.substr(consumed));
    return out;
}

std::string Utf8Decoder::finish() {
    std::string out;
    if (!pending_.empty()) out.append(replacement);
    pending_.clear();
    return out;
}

}  // namespace ui
