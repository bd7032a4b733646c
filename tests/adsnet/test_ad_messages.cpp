#include "TestSupport.h"

#include "ads/ADMessages.h"
#include "ads/ADThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace quorbel;
using Message = MessageLog::Message;

TEST(ADMessagePort, MessagesArriveOnTheReceiversThreadInPostingOrder)
{
    MessageLog log;
    const std::shared_ptr<ADMessagePort> port = ADMessagePort::of(&log);
    std::thread worker([port] {
        for (int i = 0; i < 200; ++i)
            port->post(i % 2 ? WM_ADPICREADY : WM_ADLISTREADY, i);
    });
    worker.join();
    ASSERT_TRUE(WaitUntil([&log] { return log.messages.size() == 200; }));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(log.messages[i], (Message{i % 2 ? WM_ADPICREADY : WM_ADLISTREADY, i}));
}

TEST(ADMessagePort, OneReceiverHasOnePort)
{
    MessageLog a;
    MessageLog b;
    EXPECT_EQ(ADMessagePort::of(&a), ADMessagePort::of(&a));
    EXPECT_NE(ADMessagePort::of(&a), ADMessagePort::of(&b));
}

TEST(ADMessagePort, DetachesWhenTheReceiverIsDestroyed)
{
    ReusedAddress<sizeof(MessageLog)> address;
    const std::shared_ptr<ADMessagePort> port = ADMessagePort::of(address.make<MessageLog>());
    EXPECT_TRUE(port->attached());
    std::thread([port] { port->post(WM_ADPICREADY, 1); }).join();
    address.destroy(); // with a message still queued
    EXPECT_FALSE(port->attached());
    // Neither that message nor a later one reaches a new object where the receiver was.
    const MessageLog *next = address.make<MessageLog>();
    port->post(WM_ADLISTREADY, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(next->messages.isEmpty());
    bool ran = false;
    EXPECT_FALSE(port->whileAttached([&ran] { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(ADMessagePort, ReleaseDetachesAndDropsQueuedMessages)
{
    MessageLog log;
    const std::shared_ptr<ADMessagePort> port = ADMessagePort::of(&log);
    std::thread([port] { port->post(WM_ADPICREADY, 1); }).join();
    ADMessagePort::release(&log);
    EXPECT_FALSE(port->attached());
    port->post(WM_ADPICREADY, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(log.messages.isEmpty());
    // A later use starts a fresh port.
    EXPECT_NE(ADMessagePort::of(&log), port);
    EXPECT_TRUE(ADMessagePort::of(&log)->attached());
}

TEST(ADMessagePort, ReceiverDestructionWaitsForWorkInProgress)
{
    // Tells when its destruction has begun: the derived destructor runs before
    // the receiver lets its port go.
    struct Receiver : MessageLog
    {
        std::atomic<bool> *destroying;
        ~Receiver() override { *destroying = true; }
    };
    std::atomic<bool> working{false};
    std::atomic<bool> destroying{false};
    std::atomic<bool> deleteReturned{false};
    std::atomic<bool> finished{false};
    auto *log = new Receiver();
    log->destroying = &destroying;
    const std::shared_ptr<ADMessagePort> port = ADMessagePort::of(log);
    std::thread worker([&] {
        port->whileAttached([&] {
            working = true;
            while (!destroying)
                std::this_thread::yield();
            // The deletion has begun. It must not return while this work runs:
            // stay until it has returned, or long enough that it plainly waits.
            const QDeadlineTimer patience(300);
            while (!deleteReturned && !patience.hasExpired())
                std::this_thread::yield();
            finished = true;
        });
    });
    while (!working)
        std::this_thread::yield();
    delete log;
    deleteReturned = true;
    EXPECT_TRUE(finished);
    worker.join();
    EXPECT_FALSE(port->attached());
}

TEST(ADMessageEvent, CarriesMessageAndParameter)
{
    const ADMessageEvent event(WM_ADPICREADY, 42);
    EXPECT_EQ(event.type(), ADMessageEvent::eventType());
    EXPECT_GE(int(event.type()), int(QEvent::User));
    EXPECT_EQ(event.message(), 1028);
    EXPECT_EQ(event.lParam(), 42);
    EXPECT_EQ(WM_ADLISTREADY, 1027);
}
