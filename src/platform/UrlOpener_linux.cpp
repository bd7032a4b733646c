#include "platform/UrlOpener.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QUrl>
#include <QVariantMap>

namespace quorbel {

namespace {
const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");

bool sessionHasPortal(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface *busInterface = bus.interface();
    if (!busInterface)
        return false;
    return busInterface->isServiceRegistered(PortalService).value()
           || busInterface->activatableServiceNames().value().contains(PortalService);
}
} // namespace

bool UrlOpener::SystemOpen(const QString &target)
{
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

bool UrlOpener::SystemChooseProgram(const QString &target)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!sessionHasPortal(bus))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.OpenURI"),
                                                       QStringLiteral("OpenURI"));
    call << QString() << target << QVariantMap{{QStringLiteral("ask"), true}};
    // The chooser is the portal's own window: do not wait for it.
    return bus.send(call);
}

} // namespace quorbel
