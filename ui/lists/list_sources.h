// What the list windows read at paint time. The view answers from the engine;
// tests answer from fixed data. Positions are 1-based, as the engine counts.
#pragma once

#include <string_view>
#include <vector>

namespace quorlax {

struct Anagram;
struct Subword;

class SubwordSource {
  public:
    virtual ~SubwordSource() = default;
    virtual int SubwordCount() const = 0;
    // Null past the end.
    virtual const Subword* SubwordAt(int position) const = 0;
};

class AnagramSource {
  public:
    virtual ~AnagramSource() = default;
    virtual int AnagramCount() const = 0;
    // Best first; null past the end.
    virtual const Anagram* AnagramAt(int position) const = 0;
    // The compulsory words, in the order they were made compulsory.
    virtual std::vector<const Subword*> CompulsoryWords() const = 0;
};

class WeedSource {
  public:
    virtual ~WeedSource() = default;
    virtual int EntryCount() const = 0;
    virtual std::string_view EntryText(int index) const = 0;  // 0-based
};

}  // namespace quorlax
