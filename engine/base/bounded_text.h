// A text with a fixed capacity: every assignment keeps at most Capacity
// characters and silently cuts the rest, so no engine text can outgrow the
// fields that show it. Standard library only.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace quorlax {

template <std::size_t Capacity>
class BoundedText {
  public:
    static constexpr std::size_t kCapacity = Capacity;

    BoundedText() = default;
    BoundedText(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose
    BoundedText(const char* text) { Assign(text); }       // NOLINT

    BoundedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    BoundedText& operator=(const char* text) {
        Assign(text);
        return *this;
    }
    BoundedText& operator=(const std::string& text) {
        Assign(text);
        return *this;
    }

    void Assign(std::string_view text) { text_.assign(text.substr(0, Capacity)); }
    void Clear() { text_.clear(); }

    const std::string& Str() const { return text_; }
    std::string_view View() const { return text_; }
    bool Empty() const { return text_.empty(); }
    std::size_t Size() const { return text_.size(); }
    operator std::string_view() const { return text_; }  // NOLINT

    friend bool operator==(const BoundedText& a, const BoundedText& b) = default;
    friend bool operator==(const BoundedText& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const BoundedText& a, const char* b) { return a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const BoundedText& text) {
        return out << text.text_;
    }

  private:
    std::string text_;
};

}  // namespace quorlax
