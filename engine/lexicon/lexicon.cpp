#include "engine/lexicon/lexicon.h"

#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>

#include "engine/lexicon/lexicon_codes.h"

namespace quorlax {

namespace lc = lexicon_codes;

namespace {

// Returned by ReadSymbol when fewer bits than a whole code remain.
constexpr int kExhausted = 64;

bool IsWordChar(int symbol) {
    return symbol < lc::kFirstOrdinaryDigit || (symbol >= lc::kApostrophe && symbol <= lc::kSpace);
}

bool IsUndefined(int symbol) {
    return symbol >= lc::kFirstUndefined && symbol < lc::kEnd;
}

// Ordinary rarity symbols are followed by attribute letters, closing ones are not.
bool OpensAttributes(int symbol) {
    return symbol < lc::kFirstClosingDigit;
}

}  // namespace

bool Lexicon::Load(const std::string& path, std::size_t recordedSize, std::string& message) {
    if (loaded_)
        return true;
    std::vector<std::uint8_t> image;
    try {
        image.resize(recordedSize);
    } catch (const std::bad_alloc&) {
        message = kLexiconAllocationMessage;
        return false;
    } catch (const std::length_error&) {
        message = kLexiconAllocationMessage;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = "Couldn't open " + path;
        return false;
    }
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(recordedSize));
    std::size_t actual = static_cast<std::size_t>(in.gcount());
    if (actual == recordedSize && in.peek() != std::ifstream::traits_type::eof()) {
        // Oversized: report the real size without reading the rest.
        in.clear();
        in.seekg(0, std::ios::end);
        auto end = in.tellg();
        actual = end > 0 ? static_cast<std::size_t>(end) : recordedSize + 1;
    }
    if (actual != recordedSize) {
        message = "Read of dictionary was size " + std::to_string(actual) + ", recorded size is " +
                  std::to_string(recordedSize);
        return false;
    }
    image_ = std::move(image);
    loaded_ = true;
    Reset();
    return true;
}

void Lexicon::LoadImage(std::vector<std::uint8_t> bytes) {
    image_ = std::move(bytes);
    loaded_ = true;
    Reset();
}

void Lexicon::MoveToEnd() {
    position_.offset = image_.size();
    position_.phase = 0;
}

void Lexicon::Reset() {
    position_ = LexiconPosition{};
}

// Four codes in every three bytes, most significant bits first; the offset
// moves on after the second, third and fourth code of a group.
inline int Lexicon::ReadSymbol() {
    const std::uint8_t* b = image_.data();
    const std::size_t n = image_.size();
    std::size_t& o = position_.offset;
    int code;
    switch (position_.phase) {
        case 0:
            if (o >= n)
                return kExhausted;
            code = b[o] >> 2;
            position_.phase = 1;
            break;
        case 1:
            if (o + 1 >= n)
                return kExhausted;
            code = ((b[o] & 0x03) << 4) | (b[o + 1] >> 4);
            ++o;
            position_.phase = 2;
            break;
        case 2:
            if (o + 1 >= n)
                return kExhausted;
            code = ((b[o] & 0x0f) << 2) | (b[o + 1] >> 6);
            ++o;
            position_.phase = 3;
            break;
        default:
            if (o >= n)
                return kExhausted;
            code = b[o] & 0x3f;
            ++o;
            position_.phase = 0;
            break;
    }
    return lc::kSymbolOfCode[code];
}

// Consumes the rest of an entry whose prefix count has been read.
bool Lexicon::SkipEntry() {
    for (;;) {
        int symbol = ReadSymbol();
        if (symbol == kExhausted)
            return false;
        if (IsWordChar(symbol) || IsUndefined(symbol))
            continue;
        if (OpensAttributes(symbol)) {
            do {
                symbol = ReadSymbol();
                if (symbol == kExhausted)
                    return false;
            } while (symbol < lc::kAttributeLast);
        }
        break;
    }
    for (;;) {
        int symbol = ReadSymbol();
        if (symbol == kExhausted)
            return false;
        if (symbol == lc::kPosEnd)
            return true;
    }
}

int Lexicon::Truncated(std::string& out, std::string& messageText) {
    messageText = kLexiconTruncatedMessage;
    out.clear();
    MoveToEnd();
    return 0;
}

int Lexicon::NextLexiconEntry(std::string& out, int skipLimit, std::string& messageText) {
    out.clear();
    out.reserve(kMaxEntryLength);
    for (;;) {
        if (AtEnd())
            return 0;
        int symbol = ReadSymbol();
        if (symbol == kExhausted || symbol == lc::kEnd) {
            MoveToEnd();
            return 0;
        }
        int prefix;
        if (symbol < lc::kFirstOrdinaryDigit) {
            prefix = 10 + symbol;
        } else if (symbol < lc::kApostrophe) {
            prefix = symbol - lc::kFirstOrdinaryDigit;
        } else if (symbol >= lc::kFirstClosingDigit && symbol < lc::kClosingHash) {
            prefix = symbol - lc::kFirstClosingDigit;
        } else if (IsUndefined(symbol)) {
            messageText = kLexiconBadCharacterMessage;
            prefix = 10 + ('Q' - 'A');
        } else {
            messageText = kLexiconBadPrefixMessage;
            prefix = position_.previousPrefix;
        }
        position_.previousPrefix = prefix;

        if (prefix > skipLimit) {
            if (!SkipEntry())
                return Truncated(out, messageText);
            continue;
        }
        // Only a damaged stream asks for more than the previous entry holds.
        if (static_cast<std::size_t>(prefix) > position_.previousLength) {
            messageText = kLexiconBadPrefixMessage;
            prefix = static_cast<int>(position_.previousLength);
        }
        out.append(position_.previous.data(), static_cast<std::size_t>(prefix));

        bool overlong = false;
        auto put = [&](char c) {
            if (out.size() < kMaxEntryLength) {
                out.push_back(c);
            } else {
                overlong = true;
            }
        };

        // Word section: word characters, the rarity, perhaps attribute letters.
        for (;;) {
            symbol = ReadSymbol();
            if (symbol == kExhausted)
                return Truncated(out, messageText);
            if (IsWordChar(symbol)) {
                put(lc::kMainChar[symbol]);
                continue;
            }
            if (IsUndefined(symbol)) {
                messageText = kLexiconBadCharacterMessage;
                put('Q');
                continue;
            }
            put(lc::kMainChar[symbol]);
            if (OpensAttributes(symbol)) {
                for (;;) {
                    symbol = ReadSymbol();
                    if (symbol == kExhausted)
                        return Truncated(out, messageText);
                    if (symbol < lc::kAttributeLast) {
                        put(lc::kMainChar[symbol]);
                    } else {
                        put(lc::kMainChar[symbol - lc::kAttributeLast]);
                        break;
                    }
                }
            }
            break;
        }
        position_.previousLength = out.size();
        std::memcpy(position_.previous.data(), out.data(), out.size());

        put('#');
        for (;;) {
            symbol = ReadSymbol();
            if (symbol == kExhausted)
                return Truncated(out, messageText);
            if (symbol == lc::kPosEnd)
                break;
            put(lc::kPosChar[symbol]);
        }
        if (!overlong)
            return static_cast<int>(out.size());
        messageText = kLexiconOverlongMessage;
        out.clear();
    }
}

}  // namespace quorlax
