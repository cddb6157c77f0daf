#include "ui/output/simple_mapi.h"

#if defined(_WIN32)

#include <windows.h>
// mapi.h needs windows.h first.
#include <mapi.h>

#include <climits>

namespace quorlax {
namespace {

std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

// Frees the library on every way out.
class LoadedLibrary {
  public:
    explicit LoadedLibrary(HMODULE module) : module_(module) {}
    ~LoadedLibrary() {
        if (module_)
            FreeLibrary(module_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;
    HMODULE Get() const { return module_; }

  private:
    HMODULE module_;
};

}  // namespace

std::string AnsiFromUtf8(std::string_view utf8) {
    const std::wstring wide = WideFromUtf8(utf8);
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

SimpleMapiOutcome SendThroughSimpleMapi(std::string_view subject, std::string_view body) {
    // Only the system folder's copy: a MAPI32.DLL planted beside a document
    // or in the current folder must never be loaded.
    LoadedLibrary mapi(LoadLibraryExW(L"MAPI32.DLL", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!mapi.Get())
        return SimpleMapiOutcome::NoLibrary;
    auto send = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void*>(GetProcAddress(mapi.Get(), "MAPISendMail")));
    if (!send)
        return SimpleMapiOutcome::NoSendFunction;

    std::string subjectText = AnsiFromUtf8(subject);
    std::string bodyText = AnsiFromUtf8(body);
    MapiMessage message{};
    message.lpszSubject = subjectText.data();
    message.lpszNoteText = bodyText.data();
    // The mail program's answer (sent, cancelled, failed) is its own to show.
    send(lhSessionNull, 0, &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    return SimpleMapiOutcome::HandedOver;
}

}  // namespace quorlax

#endif
