#include "reports/web_query.h"

#include <array>
#include <chrono>

namespace quorlax {
namespace {

bool KeptInValue(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("$_!-().").find(static_cast<char>(c)) != std::string_view::npos;
}

// Appends to `out` while it has room for `limit` characters; false once the
// output is full, after which nothing more may be written.
class BoundedOutput {
  public:
    explicit BoundedOutput(std::size_t capacity) : limit_(capacity > 0 ? capacity - 1 : 0) {}

    bool Copy(std::string_view text) {
        for (char c : text) {
            if (!Put(std::string_view(&c, 1)))
                return false;
        }
        return true;
    }

    bool Encode(std::string_view value) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (char c : value) {
            auto byte = static_cast<unsigned char>(c);
            bool ok;
            if (KeptInValue(byte)) {
                ok = Put(std::string_view(&c, 1));
            } else if (byte == ' ') {
                ok = Put("+");
            } else {
                const std::array<char, 3> escape{'%', kHex[byte >> 4], kHex[byte & 0x0F]};
                ok = Put(std::string_view(escape.data(), escape.size()));
            }
            if (!ok)
                return false;
        }
        return true;
    }

    std::string Take() { return std::move(out_); }

  private:
    // A piece that does not fit whole ends the output.
    bool Put(std::string_view piece) {
        if (full_ || out_.size() + piece.size() > limit_) {
            full_ = true;
            return false;
        }
        out_ += piece;
        return true;
    }

    std::size_t limit_;
    bool full_ = false;
    std::string out_;
};

}  // namespace

std::string SubmissionEncoder(std::string_view address, std::span<const QueryField> fields,
                              std::size_t capacity) {
    BoundedOutput out(capacity);
    if (!out.Copy(address) || !out.Copy("?"))
        return out.Take();
    bool first = true;
    for (const QueryField& field : fields) {
        if (!first && !out.Copy("&"))
            break;
        first = false;
        if (!out.Copy(field.key) || !out.Copy("=") || !out.Encode(field.value))
            break;
    }
    return out.Take();
}

std::string ArchiveSubmissionUrl(std::string_view site, const ArchiveSubmission& submission) {
    const std::string page = std::string(site) + "qxasubmit.php";
    const std::string year = std::to_string(submission.year);
    const QueryField fields[] = {
        {"subject", submission.subject},
        {"anagram", submission.anagram},
        {"submitter", submission.name},
        {"email", submission.email},
        {"discovered", "0"},
        {"how", "0"},
        {"discoverer", ""},
        {"howack", submission.anonymous ? "2" : "1"},
        {"year", year},
        {"stage", "1"},
        {"agent", "1"},
    };
    return SubmissionEncoder(page, fields);
}

std::string LookUpUrl(std::string_view dictionary, std::string_view word) {
    const QueryField fields[] = {{"word", word}, {"cobrand", "quorlax"}};
    return SubmissionEncoder(dictionary, fields);
}

bool PlausibleSubmissionYear(int year) {
    return year >= kFirstSubmissionYear && year <= kLastSubmissionYear;
}

int CurrentUtcYear() {
    using namespace std::chrono;
    const year_month_day today{floor<days>(system_clock::now())};
    return static_cast<int>(today.year());
}

}  // namespace quorlax
