// A stand-in for the system's MAPI32.DLL: records what MAPISendMail was given
// in the file named by QUORLAX_MAPI_RECORD and answers as a mail program
// whose user cancelled. Built once with the function and once without.
#include <windows.h>
// mapi.h needs windows.h first.
#include <mapi.h>

#include <cstdio>
#include <cstring>

#if defined(STUB_EXPORTS_SEND)
namespace {

void WriteText(std::FILE* out, const char* text) {
    if (!text) {
        std::fputs("null\n", out);
        return;
    }
    std::fprintf(out, "%zu\n", std::strlen(text));
    std::fwrite(text, 1, std::strlen(text), out);
    std::fputc('\n', out);
}

}  // namespace

extern "C" __declspec(dllexport) ULONG WINAPI
    MAPISendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message, FLAGS flags,
                 ULONG reserved) {
    char path[MAX_PATH];
    if (GetEnvironmentVariableA("QUORLAX_MAPI_RECORD", path, MAX_PATH) == 0)
        return MAPI_E_FAILURE;
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return MAPI_E_FAILURE;
    std::fprintf(out, "session %llu window %llu flags %lu reserved %lu\n",
                 static_cast<unsigned long long>(session), static_cast<unsigned long long>(uiParam),
                 static_cast<unsigned long>(flags), static_cast<unsigned long>(reserved));
    std::fprintf(out, "recipients %lu files %lu originator %d type %d\n",
                 static_cast<unsigned long>(message->nRecipCount),
                 static_cast<unsigned long>(message->nFileCount), message->lpOriginator != nullptr,
                 message->lpszMessageType != nullptr);
    WriteText(out, message->lpszSubject);
    WriteText(out, message->lpszNoteText);
    std::fclose(out);
    return MAPI_E_USER_ABORT;
}
#else
extern "C" __declspec(dllexport) ULONG WINAPI MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG) {
    return SUCCESS_SUCCESS;
}
#endif
