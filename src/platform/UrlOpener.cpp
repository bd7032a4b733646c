#include "platform/UrlOpener.h"

#include <utility>

namespace quorbel {

namespace {
UrlOpener::Opener &openerSlot()
{
    static UrlOpener::Opener opener;
    return opener;
}

UrlOpener::Chooser &chooserSlot()
{
    static UrlOpener::Chooser chooser;
    return chooser;
}
} // namespace

bool UrlOpener::open(const QString &target)
{
    if (const Opener &opener = openerSlot())
        return opener(target);
    return SystemOpen(target);
}

void UrlOpener::setOpener(Opener opener)
{
    openerSlot() = std::move(opener);
}

bool UrlOpener::chooseProgram(const QString &target)
{
    if (const Chooser &chooser = chooserSlot())
        return chooser(target);
    return SystemChooseProgram(target);
}

void UrlOpener::setChooser(Chooser chooser)
{
    chooserSlot() = std::move(chooser);
}

} // namespace quorbel
