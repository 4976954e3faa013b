#include "accounts/Login/EmailAddress.h"

#include <vector>

#include "accounts/Login/AccountForms.h"
#include "accounts/Login/Utf8.h"

namespace accounts {

namespace {

/// One character of an address part: what the pattern's classes ask of it.
struct Character {
    bool word = false;   ///< \w or "-"
    bool ascii = false;  ///< a-z or A-Z
    bool digit = false;  ///< 0-9
};

/// The dot-separated parts of a text, each as its characters; false when a byte is not UTF-8.
bool Parts(std::string_view text, std::vector<std::vector<Character>>& parts) {
    parts.assign(1, {});
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t length = 0;
        if (!utf8::DecodeAt(text, i, cp, length)) return false;
        i += length;
        if (cp == '.') {
            parts.emplace_back();
            continue;
        }
        Character c;
        c.ascii = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        c.digit = cp >= '0' && cp <= '9';
        c.word = cp == '-' || IsWordCharacter(cp);
        parts.back().push_back(c);
    }
    return true;
}

bool Word(const std::vector<Character>& part) {
    if (part.empty()) return false;
    for (const Character& c : part) {
        if (!c.word) return false;
    }
    return true;
}

bool LocalPart(std::string_view text) {
    std::vector<std::vector<Character>> parts;
    if (!Parts(text, parts)) return false;
    for (const auto& part : parts) {
        if (!Word(part)) return false;
    }
    if (parts.size() > 1) return true;
    return parts[0].size() >= 2 || parts[0][0].ascii;
}

/// 0 to 255: one or two digits, or three whose first is 0 or 1, or 200 to 255.
bool Octet(std::string_view digits) {
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    if (digits.size() == 1 || digits.size() == 2) return true;
    if (digits.size() != 3) return false;
    if (digits[0] == '0' || digits[0] == '1') return true;
    return digits[0] == '2' && (digits[1] < '5' || (digits[1] == '5' && digits[2] <= '5'));
}

bool NumericHost(std::string_view text) {
    int count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!Octet(part) || ++count > 4) return false;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return count == 4;
}

bool NamedHost(std::string_view text) {
    std::vector<std::vector<Character>> parts;
    if (!Parts(text, parts) || parts.size() < 2) return false;
    const std::vector<Character>& last = parts.back();
    if (last.size() < 2 || last.size() > 4) return false;
    for (const Character& c : last) {
        if (!c.ascii) return false;
    }
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        const std::vector<Character>& label = parts[k];
        if (label.size() < 2 || !label[0].ascii || !Word(label)) return false;
    }
    return true;
}

}  // namespace

bool MatchesEmailPattern(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view host = text.substr(at + 1);
    return LocalPart(text.substr(0, at)) && (NumericHost(host) || NamedHost(host));
}

}  // namespace accounts
