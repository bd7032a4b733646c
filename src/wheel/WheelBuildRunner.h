#pragma once

#include "design/WheelBuilder.h"

#include <QObject>

#include <atomic>
#include <thread>

// Builds one wheel on a worker thread of its own (BuildWheel) and hands what happens
// back to the thread that owns the runner, by queued calls: the best size found so
// far, then the result or the error. The worker never touches a widget. Destroying the
// runner cancels the build and waits for the worker.
class WheelBuildRunner : public QObject
{
    Q_OBJECT
public:
    explicit WheelBuildRunner(QObject *parent = nullptr);
    ~WheelBuildRunner() override;

    // Starts the build; call once.
    void start(const quorbel::WheelBuildOptions &options);
    // Stops the build at its next check; finished() then reports a cancelled result.
    void cancel() { m_cancel = true; }

Q_SIGNALS:
    void progress(int bestBets);
    void finished(const quorbel::WheelBuildResult &result);
    // inputError: the request cannot be met (a message for the player); otherwise the
    // build or its proof failed, which is a bug.
    void failed(const QString &message, bool inputError);

private:
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};
