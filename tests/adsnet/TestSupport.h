#pragma once

#include "ads/ADMessages.h"

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstddef>
#include <functional>
#include <new>
#include <utility>

// Runs the event loop until `condition` holds or `msecs` have passed; returns
// whether it holds.
bool WaitUntil(const std::function<bool()> &condition, int msecs = 20000);

// Waits until every advertisement worker has ended, then delivers what they posted.
bool WaitForWorkers(int msecs = 20000);

// Stands in for the main form: records the worker messages it receives.
class MessageLog : public QObject
{
public:
    struct Message
    {
        int message;
        qintptr lParam;
        bool operator==(const Message &other) const
        {
            return message == other.message && lParam == other.lParam;
        }
    };

    QVector<Message> messages;

protected:
    bool event(QEvent *event) override;
};

// Memory for a receiver that is destroyed and then followed by a new one at the
// same address, as the heap may hand a freed receiver's memory out again. A
// message still sent to the old receiver's address reaches the newcomer, where
// a test sees it, instead of freed memory, where it could crash or go unseen.
template <std::size_t Size>
class ReusedAddress
{
public:
    ReusedAddress() = default;
    ~ReusedAddress() { destroy(); }
    ReusedAddress(const ReusedAddress &) = delete;
    ReusedAddress &operator=(const ReusedAddress &) = delete;

    // A new T at the address, after destroying what lived there.
    template <typename T, typename... Args>
    T *make(Args &&...args)
    {
        static_assert(sizeof(T) <= Size && alignof(T) <= alignof(std::max_align_t));
        destroy();
        T *object = new (m_memory) T(std::forward<Args>(args)...);
        m_destroy = [object] { object->~T(); };
        return object;
    }

    void destroy()
    {
        if (const std::function<void()> destroyObject = std::exchange(m_destroy, nullptr))
            destroyObject();
    }

private:
    alignas(std::max_align_t) unsigned char m_memory[Size];
    std::function<void()> m_destroy;
};

QByteArray ReadFile(const QString &path);
void WriteFile(const QString &path, const QByteArray &bytes);

// Every entry of `folder`, hidden ones too, sorted; entries of sub-folders as "sub/name".
QStringList TreeOf(const QString &folder);
