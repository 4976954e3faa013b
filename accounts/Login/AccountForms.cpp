#include "accounts/Login/AccountForms.h"

#include <locale.h>
#include <wctype.h>

#include <charconv>
#include <climits>
#include <cstdint>

#include "accounts/Login/Utf8.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Errors.h"

namespace accounts {

namespace {

/// The invariant culture's case table: glibc's C.UTF-8 (Unicode, no language rules). Null where
/// the system lacks it, and then only ASCII letters are lowered.
locale_t InvariantLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

char32_t Lower(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + ('a' - 'A');
    if (cp < 0x80) return cp;
    const locale_t locale = InvariantLocale();
    if (locale == static_cast<locale_t>(nullptr)) return cp;
    const wint_t lowered = towlower_l(static_cast<wint_t>(cp), locale);
    return lowered > 0x10FFFF ? cp : static_cast<char32_t>(lowered);
}

}  // namespace

SelectionMenuManager& Hub() {
    SelectionMenuManager* hub = MenuScreen::FindScreenComponent<SelectionMenuManager>("Selection Menu");
    if (hub == nullptr)
        throw platform::MissingReferenceError("account form: no hub on \"Canvas\"/\"Selection Menu\"");
    return *hub;
}

bool IsWordCharacter(char32_t cp) {
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9') || cp == '_';
    const locale_t locale = InvariantLocale();
    return locale != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(cp), locale) != 0;
}

std::string LowerInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t length = 0;
        if (!utf8::DecodeAt(text, i, cp, length)) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        utf8::Encode(Lower(cp), out);
        i += length;
    }
    return out;
}

int AddSaturated(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

std::optional<int> LoginBonus(std::string_view reply) {
    const std::size_t bar = reply.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    std::string_view part = reply.substr(bar + 1);
    part = part.substr(0, part.find('|'));
    std::string number;
    for (const char c : part) {
        if (c != ';') number.push_back(c);
    }
    // A decimal integer as the service writes it: blanks around it and a sign allowed.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t first = 0;
    std::size_t last = number.size();
    while (first < last && blank(number[first])) ++first;
    while (last > first && blank(number[last - 1])) --last;
    if (first < last && number[first] == '+') {
        ++first;
        if (first < last && number[first] == '-') return std::nullopt;
    }
    if (first == last) return std::nullopt;
    int n = 0;
    const char* begin = number.data() + first;
    const char* end = number.data() + last;
    const auto [ptr, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

void ApplyLogIn(SelectionMenuManager& hub, const std::string& name, int bonus) {
    hub.username = name;
    hub.logged = true;
    if (bonus != 0) {
        hub.Money = AddSaturated(hub.Money, bonus);
        MenuScreen::ShowMoney(hub.Money);
    }
    SaveSystem::SavePlayer(hub);
}

bool FormCall::Start(platform::Component& form, platform::Routine routine, const std::string& name) {
    if (Busy()) return false;
    handle_ = form.StartCoroutine(std::move(routine), name);
    return true;
}

}  // namespace accounts
