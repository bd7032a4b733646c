#pragma once

#include <QString>
#include <functional>

namespace quorbel {

// Hands an address to the desktop's opener (xdg-open through
// QDesktopServices on Linux; the shell's "open" verb, ShellExecuteExW, on
// Windows); never builds a shell command line. Tests install a fake.
class UrlOpener
{
public:
    using Opener = std::function<bool(const QString &target)>;

    static bool open(const QString &target);
    static void setOpener(Opener opener);

    // Lets the user pick the program that opens `target`, through the
    // desktop's program chooser, without waiting for it: on Linux the XDG
    // desktop portal asked to "ask", where the session has one (nothing
    // happens elsewhere); on Windows the shell's "Open With" dialog
    // (SHOpenWithDialog) on a thread of its own. Returns whether a chooser
    // was asked for. Tests install a fake.
    using Chooser = std::function<bool(const QString &target)>;

    static bool chooseProgram(const QString &target);
    static void setChooser(Chooser chooser);

private:
    // The platform's own opener and chooser, one file a platform.
    static bool SystemOpen(const QString &target);
    static bool SystemChooseProgram(const QString &target);
};

} // namespace quorbel
