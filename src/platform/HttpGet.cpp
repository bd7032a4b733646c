#include "platform/HttpGet.h"

#include <mutex>
#include <utility>

namespace quorbel {

namespace {

std::mutex &TrustMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string &TrustedCertificatesFile()
{
    static std::string caFile;
    return caFile;
}

} // namespace

void HttpSetTrustedCertificates(const std::string &caFile)
{
    std::lock_guard<std::mutex> lock(TrustMutex());
    TrustedCertificatesFile() = caFile;
}

std::string HttpTrustedCertificates()
{
    std::lock_guard<std::mutex> lock(TrustMutex());
    return TrustedCertificatesFile();
}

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
