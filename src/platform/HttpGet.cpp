#include "platform/HttpGet.h"

#include <utility>

namespace quorbel {

bool HttpGetBytes(const std::string &url, std::size_t maxBytes, const HttpTimeouts &timeouts, std::string &body)
{
    std::string received;
    const bool ok = HttpGet(url, maxBytes, timeouts, [&received](const char *data, std::size_t size) {
        received.append(data, size);
        return true;
    });
    if (ok)
        body = std::move(received);
    return ok;
}

} // namespace quorbel
