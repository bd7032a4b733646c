#include "wheel/WheelBuildRunner.h"

#include "platform/AppError.h"
#include "wheel/guarantee/WheelInputError.h"

#include <exception>

using namespace quorbel;

WheelBuildRunner::WheelBuildRunner(QObject *parent)
    : QObject(parent)
{
}

WheelBuildRunner::~WheelBuildRunner()
{
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
}

void WheelBuildRunner::start(const WheelBuildOptions &options)
{
    m_worker = std::thread([this, options] {
        // Queued to this object: run on its thread, and dropped once it is gone (the
        // destructor joins first, so it cannot go while a call is being queued).
        const auto report = [this](auto call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); };
        try {
            const WheelBuildResult result = BuildWheel(
                options, [&](const WheelBuildProgress &p) { report([this, best = p.bestBets] { Q_EMIT progress(best); }); },
                &m_cancel);
            report([this, result] { Q_EMIT finished(result); });
        } catch (const WheelInputError &error) {
            report([this, message = error.message()] { Q_EMIT failed(message, true); });
        } catch (const AppError &error) {
            report([this, message = error.message()] { Q_EMIT failed(message, false); });
        } catch (const std::exception &error) {
            report([this, message = QString::fromLocal8Bit(error.what())] { Q_EMIT failed(message, false); });
        }
    });
}
