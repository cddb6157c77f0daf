// The addresses the program hands to the web browser: the archive submission
// page and the dictionary look-up, each an address with a query whose values
// are encoded byte by byte. No wx; nothing here opens anything.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace quorlax {

// Room for an encoded address, its terminator included: at most 599
// characters are ever produced.
inline constexpr std::size_t kQueryCapacity = 600;

struct QueryField {
    std::string_view key;
    std::string_view value;
};

// `address` copied as it is, then "?" and the fields as key=value joined by
// "&". Keys are copied; in a value the characters a-z, A-Z, 0-9 and
// "$_!-()." stay, a space becomes "+" and every other byte (an "&" included,
// so a value can never start a field of its own) becomes "%XX" in upper-case
// hex. The output stops before capacity - 1 characters are exceeded, and
// before an escape that would not fit whole.
std::string SubmissionEncoder(std::string_view address, std::span<const QueryField> fields,
                              std::size_t capacity = kQueryCapacity);

// What the archive submission sends; texts as the user left them (trimmed).
struct ArchiveSubmission {
    std::string subject;
    std::string anagram;
    std::string name;
    std::string email;
    bool anonymous = false;
    int year = 0;
};

// The submission page of the site whose base address (ending in "/") is
// `site`, with the submission's query.
std::string ArchiveSubmissionUrl(std::string_view site, const ArchiveSubmission& submission);

// The dictionary service's page for `word` (sent even when empty).
std::string LookUpUrl(std::string_view dictionary, std::string_view word);

// The earliest year the archive accepts; a clock outside 2003..9999 is wrong.
inline constexpr int kFirstSubmissionYear = 2003;
inline constexpr int kLastSubmissionYear = 9999;
bool PlausibleSubmissionYear(int year);
// The current calendar year in UTC.
int CurrentUtcYear();

}  // namespace quorlax
