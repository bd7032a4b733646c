// Starts advertisement downloads against a given server the way the program
// does, then quits its event loop when "quit" arrives on standard input and
// ends like the program: the form first, then the application object, then the
// process, without waiting for the workers.
//
//   ads_quit_helper <server base> <Sup folder> [leak-form]

#include "ads/ADThread.h"
#include "platform/HttpGet.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

int main(int argc, char *argv[])
{
    // Headless unless told otherwise (test discovery runs without the test environment).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const QString base = QString::fromLocal8Bit(argv[1]);
    const QString sup = QString::fromLocal8Bit(argv[2]);
    const bool leakForm = argc > 3 && qstrcmp(argv[3], "leak-form") == 0;

    // The form normally dies before the application object; a leaked one never does.
    // It stays reachable from a static, as a form the program kept by mistake would:
    // a leak checker reports nothing, and nothing ever deletes it.
    [[maybe_unused]] static QWidget *leaked = nullptr;
    std::unique_ptr<QWidget> form(new QWidget());
    QWidget *receiver = form.get();
    if (leakForm)
        leaked = form.release();

    // The test's own TLS server has a certificate only the test trusts.
    const QByteArray trusted = qgetenv("QUORBEL_TEST_TRUSTED_CA");
    if (!trusted.isEmpty())
        quorbel::HttpSetTrustedCertificates(trusted.toStdString());

    quorbel::StartADThread(receiver, QString(), base + QStringLiteral("/AD/AD002.txt"), sup + QStringLiteral("Ad.his"));
    for (int i = 0; i < 3; ++i)
        quorbel::StartGetPicThread(receiver, base + QStringLiteral("/pic/%1.gif").arg(i), sup,
                                   QStringLiteral("%1.gif").arg(i), i);

    // Standard input is read on a thread of its own: Windows has no notifier for it.
    std::thread([&application] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin) && !std::strstr(line, "quit")) {
        }
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
    std::puts("started");
    std::fflush(stdout);
    return application.exec();
}
