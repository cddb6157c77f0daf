#include "engine/lexicon/archive_format.h"

#include <array>
#include <fstream>
#include <new>
#include <stdexcept>
#include <utility>

namespace quorlax {

bool IsStorableArchiveText(std::string_view text) {
    return !text.empty() && text.find_first_of("\r\n") == std::string_view::npos;
}

bool EncodeArchive(const std::vector<std::string>& texts, std::string& image,
                   std::string& message) {
    image.clear();
    std::size_t size = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!IsStorableArchiveText(texts[i])) {
            message = "Archive text " + std::to_string(i + 1) +
                      " is empty or holds a line break, so it cannot be a record.";
            return false;
        }
        size += texts[i].size() + 1;
    }
    image.reserve(size);
    for (const auto& text : texts) {
        for (char c : text)
            image.push_back(ScrambleArchiveByte(c));
        image.push_back(kArchiveRecordSeparator);
    }
    return true;
}

bool ArchiveRecordCursor::Next(std::string_view& record) {
    while (position_ < image_.size()) {
        std::size_t end = image_.find(kArchiveRecordSeparator, position_);
        if (end == std::string_view::npos)
            end = image_.size();
        std::string_view candidate = image_.substr(position_, end - position_);
        position_ = end + 1;  // past the separator; past the end for a last unended record
        if (candidate.find_first_not_of(kArchiveSkippedByte) != std::string_view::npos) {
            record = candidate;
            return true;
        }
    }
    return false;
}

std::string UnscrambleArchiveRecord(std::string_view record) {
    std::string text;
    text.reserve(record.size());
    for (char c : record) {
        if (c != kArchiveSkippedByte)
            text.push_back(UnscrambleArchiveByte(c));
    }
    return text;
}

bool ArchiveRecordMatches(std::string_view record, const LetterCounts& subject) {
    std::array<int, 26> tally{};
    for (char scrambled : record) {
        auto c = static_cast<unsigned char>(UnscrambleArchiveByte(scrambled));
        int letter;
        if (c >= 'a' && c <= 'z') {
            letter = c - 'a';
        } else if (c >= 'A' && c <= 'Z') {
            letter = c - 'A';
        } else {
            continue;
        }
        if (++tally[letter] > subject.count[letter])
            return false;
    }
    for (int i = 0; i < 26; ++i) {
        if (tally[i] != subject.count[i])
            return false;
    }
    return true;
}

std::vector<std::string> DecodeArchive(std::string_view image) {
    std::vector<std::string> texts;
    ArchiveRecordCursor cursor(image);
    std::string_view record;
    while (cursor.Next(record))
        texts.push_back(UnscrambleArchiveRecord(record));
    return texts;
}

bool LoadArchiveImage(const std::string& path, std::size_t recordedSize, std::string& image,
                      std::string& message) {
    image.clear();
    image.shrink_to_fit();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        message = "Couldn't open " + path;
        return false;
    }
    std::string bytes;
    try {
        bytes.resize(recordedSize);
    } catch (const std::bad_alloc&) {
        message = "Memory allocation failure to load archive.";
        return false;
    } catch (const std::length_error&) {
        message = "Memory allocation failure to load archive.";
        return false;
    }
    file.read(bytes.data(), static_cast<std::streamsize>(recordedSize));
    auto sizeRead = static_cast<std::size_t>(file.gcount());
    if (sizeRead == recordedSize) {
        // Count whatever lies beyond the recorded size so the message gives the
        // file's real size.
        std::array<char, 4096> rest;
        while (file.read(rest.data(), rest.size()) || file.gcount() > 0) {
            sizeRead += static_cast<std::size_t>(file.gcount());
        }
    }
    if (sizeRead != recordedSize) {
        message = "Read of archive was size " + std::to_string(sizeRead) + ", recorded size is " +
                  std::to_string(recordedSize);
        return false;
    }
    image = std::move(bytes);
    return true;
}

}  // namespace quorlax
