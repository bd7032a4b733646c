#include "platform/UrlOpener.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <thread>

namespace quorbel {

namespace {
// The shell's "Open With" dialog for `target` on a thread of its own, so that
// the form goes on meanwhile, as with a chooser in a process of its own. The
// program chosen then opens the target.
void ShowOpenWith(std::wstring target)
{
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    OPENASINFO info{};
    info.pcszFile = target.c_str();
    info.pcszClass = nullptr; // the extension of the target's path
    info.oaifInFlags = OAIF_EXEC | OAIF_FILE_IS_URI;
    ::SHOpenWithDialog(nullptr, &info);
    if (SUCCEEDED(com))
        ::CoUninitialize();
}
} // namespace

bool UrlOpener::SystemOpen(const QString &target)
{
    if (target.isEmpty() || target.contains(QChar(0)))
        return false;
    // The target alone, with the "open" verb: never a command line.
    const std::wstring file = target.toStdWString();
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExW(&info) != FALSE;
}

bool UrlOpener::SystemChooseProgram(const QString &target)
{
    if (target.isEmpty() || target.contains(QChar(0)))
        return false;
    try {
        std::thread(ShowOpenWith, target.toStdWString()).detach();
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace quorbel
