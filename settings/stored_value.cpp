#include "settings/stored_value.h"

#include <charconv>

namespace quorlax {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Strict: an optional minus and digits only, in the 32-bit range.
bool ParseInt(std::string_view s, std::int32_t& out) {
    if (s.empty() || s.front() == '+') {
        return false;
    }
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size();
}

StoredValue DecodeQuoted(std::string_view body) {
    std::string text;
    text.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '"') {
            return std::monostate{};
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == body.size()) {
            return std::monostate{};
        }
        switch (body[i]) {
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'x': {
                int high = i + 1 < body.size() ? HexValue(body[i + 1]) : -1;
                int low = i + 2 < body.size() ? HexValue(body[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    return std::monostate{};
                }
                text += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return std::monostate{};
        }
    }
    return text;
}

}  // namespace

std::string EncodeStoredInt(std::int32_t value) {
    return std::to_string(value);
}

std::string EncodeStoredText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte >= 0x20 && byte < 0x7f) {
                    out += c;
                } else {
                    out += "\\x";
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0xf];
                }
        }
    }
    out += '"';
    return out;
}

StoredValue DecodeStoredValue(std::string_view stored) {
    // Hand editors leave blanks around values; encoded forms never start or end with one.
    stored = TrimBlanks(stored);
    if (!stored.empty() && stored.front() == '"') {
        if (stored.size() < 2 || stored.back() != '"') {
            return std::monostate{};
        }
        return DecodeQuoted(stored.substr(1, stored.size() - 2));
    }
    std::int32_t number = 0;
    if (ParseInt(stored, number)) {
        return number;
    }
    return std::string(stored);
}

}  // namespace quorlax
