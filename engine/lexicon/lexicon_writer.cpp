#include "engine/lexicon/lexicon_writer.h"

#include <algorithm>

#include "engine/lexicon/lexicon_codes.h"
#include "engine/lexicon/lexicon.h"

namespace quorlax {

namespace lc = lexicon_codes;

namespace {

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Main-table symbol of a word character, or -1.
int WordSymbol(char c) {
    if (IsCapital(c))
        return lc::kFirstLetter + (c - 'A');
    if (c == '\'')
        return lc::kApostrophe;
    if (c == '-')
        return lc::kHyphen;
    if (c == ' ')
        return lc::kSpace;
    return -1;
}

// Part-of-speech symbol of a code character, or -1.
int PosSymbol(char c) {
    if (IsCapital(c))
        return lc::kPosFirstCapital + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return lc::kPosFirstSmall + (c - 'a');
    if (c >= '1' && c <= '9')
        return lc::kPosFirstDigit + (c - '1');
    if (c == '!')
        return lc::kPosBang;
    if (c == '^')
        return lc::kPosCaret;
    return -1;
}

std::string Shown(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f)
        return std::string("'") + c + "'";
    static const char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

bool Fail(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return false;
}

}  // namespace

bool LexiconWriter::Add(std::string_view text, std::string* error) {
    if (text.size() > kMaxEntryLength) {
        return Fail(error, "entry longer than " + std::to_string(kMaxEntryLength) + " characters");
    }
    std::size_t i = 0;
    while (i < text.size() && WordSymbol(text[i]) >= 0)
        ++i;
    const std::string_view word = text.substr(0, i);
    if (i == text.size())
        return Fail(error, "no rarity digit or # after the word");
    const char rarity = text[i];
    if (!IsDigit(rarity) && rarity != '#') {
        return Fail(error, Shown(rarity) + " cannot appear in a word");
    }
    if (word.empty())
        return Fail(error, "the entry has no word");
    const std::size_t attributesBegin = ++i;
    while (i < text.size() && IsCapital(text[i]))
        ++i;
    const std::string_view attributes = text.substr(attributesBegin, i - attributesBegin);
    if (i == text.size())
        return Fail(error, "no # before the part-of-speech codes");
    if (text[i] != '#') {
        return Fail(error, "attribute code " + Shown(text[i]) + " is not a capital letter");
    }
    const std::string_view codes = text.substr(i + 1);

    scratch_.clear();
    std::size_t prefix = 0;
    const std::size_t most =
        std::min({word.size(), previousWord_.size(), static_cast<std::size_t>(lc::kMaxPrefix)});
    while (prefix < most && word[prefix] == previousWord_[prefix])
        ++prefix;
    scratch_.push_back(static_cast<std::uint8_t>(lc::PrefixSymbol(static_cast<int>(prefix))));
    for (std::size_t k = prefix; k < word.size(); ++k) {
        scratch_.push_back(static_cast<std::uint8_t>(WordSymbol(word[k])));
    }
    const int rarityValue = rarity == '#' ? -1 : rarity - '0';
    if (attributes.empty()) {
        scratch_.push_back(static_cast<std::uint8_t>(
            rarityValue < 0 ? lc::kClosingHash : lc::kFirstClosingDigit + rarityValue));
    } else {
        scratch_.push_back(static_cast<std::uint8_t>(
            rarityValue < 0 ? lc::kOrdinaryHash : lc::kFirstOrdinaryDigit + rarityValue));
        for (std::size_t k = 0; k + 1 < attributes.size(); ++k) {
            scratch_.push_back(static_cast<std::uint8_t>(attributes[k] - 'A'));
        }
        scratch_.push_back(static_cast<std::uint8_t>(attributes.back() - 'A' + lc::kAttributeLast));
    }
    for (char c : codes) {
        int symbol = PosSymbol(c);
        if (symbol < 0)
            return Fail(error, "part-of-speech code " + Shown(c) + " cannot be written");
        scratch_.push_back(static_cast<std::uint8_t>(symbol));
    }
    scratch_.push_back(static_cast<std::uint8_t>(lc::kPosEnd));

    for (std::uint8_t symbol : scratch_)
        PutSymbol(symbol);
    previousWord_.assign(word);
    ++entryCount_;
    return true;
}

void LexiconWriter::PutSymbol(int symbol) {
    group_ = (group_ << 6) | lc::kCodeOfSymbol[symbol];
    if (++groupCodes_ == 4) {
        bytes_.push_back(static_cast<std::uint8_t>(group_ >> 16));
        bytes_.push_back(static_cast<std::uint8_t>(group_ >> 8));
        bytes_.push_back(static_cast<std::uint8_t>(group_));
        group_ = 0;
        groupCodes_ = 0;
    }
}

std::vector<std::uint8_t> LexiconWriter::Finish() const {
    std::vector<std::uint8_t> out = bytes_;
    const int codes = groupCodes_ + 1;
    std::uint32_t group = (group_ << 6) | lc::kCodeOfSymbol[lc::kEnd];
    group <<= 6 * (4 - codes);  // pad the group with zero bits
    const int bytes = (6 * codes + 7) / 8;
    for (int k = 0; k < bytes; ++k) {
        out.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
    }
    return out;
}

}  // namespace quorlax
