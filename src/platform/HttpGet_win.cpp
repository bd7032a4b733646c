#include "platform/HttpGet.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quorbel {

namespace {

using Clock = std::chrono::steady_clock;

struct InternetCloser
{
    void operator()(HINTERNET handle) const { ::WinHttpCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetCloser>;

struct StoreCloser
{
    void operator()(HCERTSTORE store) const { ::CertCloseStore(store, 0); }
};
using CertificateStore = std::unique_ptr<void, StoreCloser>;

struct CertificateFree
{
    void operator()(PCCERT_CONTEXT certificate) const { ::CertFreeCertificateContext(certificate); }
};
using Certificate = std::unique_ptr<const CERT_CONTEXT, CertificateFree>;

struct ChainFree
{
    void operator()(PCCERT_CHAIN_CONTEXT chain) const { ::CertFreeCertificateChain(chain); }
};
using Chain = std::unique_ptr<const CERT_CHAIN_CONTEXT, ChainFree>;

bool SetDword(HINTERNET handle, DWORD option, DWORD value)
{
    return ::WinHttpSetOption(handle, option, &value, sizeof value) != 0;
}

bool IsSuccessStatus(DWORD status)
{
    return status >= 200 && status <= 299;
}

bool Utf8ToWide(const std::string &text, std::wstring &wide)
{
    wide.clear();
    if (text.empty())
        return true;
    if (text.find('\0') != std::string::npos || text.size() > std::size_t(INT_MAX))
        return false;
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(std::size_t(length));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), &wide[0], length)
           == length;
}

// --- The authorities of a test's own file --------------------------------------------

bool ReadSmallFile(const std::wstring &path, std::string &bytes)
{
    const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = ::GetFileType(file) == FILE_TYPE_DISK;
    char buffer[16 * 1024];
    while (ok) {
        DWORD read = 0;
        ok = ::ReadFile(file, buffer, DWORD(sizeof buffer), &read, nullptr) != 0 && bytes.size() + read <= (16u << 20);
        if (read == 0)
            break;
        bytes.append(buffer, read);
    }
    ::CloseHandle(file);
    return ok;
}

// The certificates of a PEM file (UTF-8 name) in a store of their own; none
// when the file cannot be read or holds no certificate.
CertificateStore LoadAuthorities(const std::string &caFile)
{
    std::wstring path;
    std::string pem;
    if (!Utf8ToWide(caFile, path) || !ReadSmallFile(path, pem))
        return nullptr;
    CertificateStore store(::CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, nullptr));
    if (!store)
        return nullptr;
    static const std::string Begin = "-----BEGIN CERTIFICATE-----";
    static const std::string End = "-----END CERTIFICATE-----";
    int added = 0;
    for (std::size_t begin = pem.find(Begin); begin != std::string::npos; begin = pem.find(Begin, begin + 1)) {
        const std::size_t end = pem.find(End, begin);
        if (end == std::string::npos)
            break;
        const std::string block = pem.substr(begin, end + End.size() - begin);
        DWORD size = 0;
        if (!::CryptStringToBinaryA(block.data(), DWORD(block.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                                    nullptr, nullptr))
            continue;
        std::vector<BYTE> der(size);
        if (::CryptStringToBinaryA(block.data(), DWORD(block.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                                   nullptr, nullptr)
            && ::CertAddEncodedCertificateToStore(store.get(), X509_ASN_ENCODING, der.data(), size,
                                                  CERT_STORE_ADD_ALWAYS, nullptr))
            ++added;
    }
    return added > 0 ? std::move(store) : nullptr;
}

// True when the certificate names `host`. An address literal must be one of
// the certificate's IP addresses, as OpenSSL has it (Wine's WinHTTP matches no
// IP address, which is what a test's server on 127.0.0.1 has); a name is left
// to the system's SSL policy.
bool CertificateNamesHost(PCCERT_CHAIN_CONTEXT chain, PCCERT_CONTEXT certificate, const std::wstring &host)
{
    std::wstring literal = host;
    if (literal.size() >= 2 && literal.front() == L'[' && literal.back() == L']')
        literal = literal.substr(1, literal.size() - 2);
    BYTE address[16];
    DWORD addressSize = 0;
    if (::InetPtonW(AF_INET, literal.c_str(), address) == 1)
        addressSize = 4;
    else if (::InetPtonW(AF_INET6, literal.c_str(), address) == 1)
        addressSize = 16;

    if (addressSize == 0) {
        SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
        ssl.cbSize = sizeof ssl;
        ssl.dwAuthType = AUTHTYPE_SERVER;
        ssl.fdwChecks = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
        ssl.pwszServerName = const_cast<wchar_t *>(host.c_str());
        CERT_CHAIN_POLICY_PARA policy{};
        policy.cbSize = sizeof policy;
        policy.dwFlags = CERT_CHAIN_POLICY_ALLOW_UNKNOWN_CA_FLAG;
        policy.pvExtraPolicyPara = &ssl;
        CERT_CHAIN_POLICY_STATUS status{};
        status.cbSize = sizeof status;
        return ::CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status)
               && status.dwError == 0;
    }

    const CERT_INFO *info = certificate->pCertInfo;
    const CERT_EXTENSION *names = ::CertFindExtension(szOID_SUBJECT_ALT_NAME2, info->cExtension, info->rgExtension);
    if (!names)
        return false;
    CERT_ALT_NAME_INFO *decoded = nullptr;
    DWORD size = 0;
    if (!::CryptDecodeObjectEx(X509_ASN_ENCODING, X509_ALTERNATE_NAME, names->Value.pbData, names->Value.cbData,
                               CRYPT_DECODE_ALLOC_FLAG, nullptr, &decoded, &size))
        return false;
    bool found = false;
    for (DWORD i = 0; i < decoded->cAltEntry && !found; ++i) {
        const CERT_ALT_NAME_ENTRY &entry = decoded->rgAltEntry[i];
        found = entry.dwAltNameChoice == CERT_ALT_NAME_IP_ADDRESS && entry.IPAddress.cbData == addressSize
                && std::memcmp(entry.IPAddress.pbData, address, addressSize) == 0;
    }
    ::LocalFree(decoded);
    return found;
}

// True when the server's certificate names `host` and chains, without a fault
// on the way, to a certificate of `authorities` (that certificate need not be
// a root, as with OpenSSL's partial chains). WinHTTP itself still checks the
// dates; the authority and the name are left to this check.
bool TrustedThroughAuthorities(HINTERNET request, HCERTSTORE authorities, const std::wstring &host)
{
    PCCERT_CONTEXT served = nullptr;
    DWORD size = sizeof served;
    if (!::WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &served, &size) || !served)
        return false;
    const Certificate server(served);
    CERT_CHAIN_PARA parameters{};
    parameters.cbSize = sizeof parameters;
    PCCERT_CHAIN_CONTEXT built = nullptr;
    if (!::CertGetCertificateChain(nullptr, server.get(), nullptr, authorities, &parameters, 0, nullptr, &built))
        return false;
    const Chain chain(built);
    if (chain->cChain < 1 || !CertificateNamesHost(chain.get(), server.get(), host))
        return false;
    const CERT_SIMPLE_CHAIN *simple = chain->rgpChain[0];
    // The system not knowing the authority, and revocation never asked for, are no faults here.
    const DWORD ignored = CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_REVOCATION_STATUS_UNKNOWN
                          | CERT_TRUST_IS_OFFLINE_REVOCATION | CERT_TRUST_IS_PARTIAL_CHAIN;
    for (DWORD i = 0; i < simple->cElement; ++i) {
        const CERT_CHAIN_ELEMENT *element = simple->rgpElement[i];
        if (element->TrustStatus.dwErrorStatus & ~ignored)
            return false;
        PCCERT_CONTEXT found = ::CertFindCertificateInStore(authorities, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING,
                                                            element->pCertContext, nullptr);
        if (found) {
            ::CertFreeCertificateContext(found);
            return true;
        }
    }
    return false;
}

// --- Time limits ---------------------------------------------------------------------

// The time limits of one download as WinHTTP's time-outs, and the stall rule
// checked on the bytes as they come.
class Limits
{
public:
    explicit Limits(const HttpTimeouts &timeouts)
        : m_connectMs(timeouts.connectMs > 0 ? timeouts.connectMs : 300000),
          m_stallRule(timeouts.lowSpeedBytes > 0 && timeouts.lowSpeedSeconds > 0),
          m_lowSpeedBytes(timeouts.lowSpeedBytes), m_window(std::chrono::seconds(timeouts.lowSpeedSeconds))
    {
        if (timeouts.totalSeconds > 0)
            m_deadline = Clock::now() + std::chrono::seconds(timeouts.totalSeconds);
    }

    // Sets the time-outs of the next step of `request`, none beyond the total
    // cap; false when that is reached. Silence for as long as the stall rule's
    // time is a stall, so that is the time-out of every receive, and the
    // headers of the answer must all come within it (Windows counts that time
    // for all of them, Wine for each receive).
    bool apply(HINTERNET request) const
    {
        const std::optional<long> remaining = remainingMs();
        if (remaining && *remaining <= 0)
            return false;
        const int connect = capped(m_connectMs);
        const int receive = capped(m_stallRule ? long(m_window.count()) * 1000 : LONG_MAX);
        return ::WinHttpSetTimeouts(request, connect, connect, receive, receive)
               && SetDword(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, DWORD(receive));
    }

    // Starts the stall rule's clock: from now on, bytes must come.
    void start()
    {
        m_samples.clear();
        m_samples.push_back({Clock::now(), 0});
    }

    // Notes that `received` bytes have come in all; false when the average
    // over the stall rule's time has fallen below its rate, or the total cap
    // has been reached.
    bool progress(std::size_t received)
    {
        const Clock::time_point now = Clock::now();
        if (m_deadline && now >= *m_deadline)
            return false;
        if (!m_stallRule)
            return true;
        m_samples.push_back({now, received});
        // The latest sample at least one window old stays as the window's start.
        while (m_samples.size() >= 2 && m_samples[1].time <= now - m_window)
            m_samples.pop_front();
        const Sample &first = m_samples.front();
        if (first.time > now - m_window)
            return true; // not one whole window yet
        const double seconds = std::chrono::duration<double>(now - first.time).count();
        return double(received - first.received) >= double(m_lowSpeedBytes) * seconds;
    }

private:
    struct Sample
    {
        Clock::time_point time;
        std::size_t received;
    };

    std::optional<long> remainingMs() const
    {
        if (!m_deadline)
            return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*m_deadline - Clock::now()).count();
        return long(std::max<long long>(left, 0));
    }

    // `ms` cut to the time left, at least 1 ms (0 would mean no limit at all).
    int capped(long ms) const
    {
        long limit = ms;
        if (const std::optional<long> remaining = remainingMs())
            limit = std::min(limit, *remaining);
        return int(std::clamp<long>(limit, 1, INT_MAX));
    }

    long m_connectMs;
    bool m_stallRule;
    long m_lowSpeedBytes;
    std::chrono::seconds m_window;
    std::optional<Clock::time_point> m_deadline;
    std::deque<Sample> m_samples;
};

// --- The answer's headers ------------------------------------------------------------

bool QueryStatus(HINTERNET request, DWORD &status)
{
    DWORD size = sizeof status;
    return ::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)
           != 0;
}

std::optional<std::wstring> QueryHeader(HINTERNET request, DWORD header)
{
    DWORD size = 0;
    ::WinHttpQueryHeaders(request, header, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                          WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(value.size() * sizeof(wchar_t));
    if (!::WinHttpQueryHeaders(request, header, WINHTTP_HEADER_NAME_BY_INDEX, &value[0], &size,
                               WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    value.resize(size / sizeof(wchar_t));
    return value;
}

// The length the answer announces, when it announces one that applies:
// a chunked body has no length of its own.
enum class Length
{
    Unknown,
    Known,
    Invalid,
};

Length AnnouncedLength(HINTERNET request, unsigned long long &length)
{
    if (QueryHeader(request, WINHTTP_QUERY_TRANSFER_ENCODING))
        return Length::Unknown;
    const std::optional<std::wstring> text = QueryHeader(request, WINHTTP_QUERY_CONTENT_LENGTH);
    if (!text)
        return Length::Unknown;
    length = 0;
    if (text->empty())
        return Length::Invalid;
    for (wchar_t c : *text) {
        if (c < L'0' || c > L'9' || length > (ULLONG_MAX - 9) / 10)
            return Length::Invalid;
        length = length * 10 + unsigned(c - L'0');
    }
    return Length::Known;
}

// --- The address ---------------------------------------------------------------------

struct Address
{
    bool secure = false;
    std::wstring host;
    INTERNET_PORT port = 0;
    std::wstring target; // path and query, without the fragment
};

bool ParseAddress(const std::string &url, Address &address)
{
    std::wstring wide;
    if (!Utf8ToWide(url, wide) || wide.empty())
        return false;
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = DWORD(-1);
    parts.dwHostNameLength = DWORD(-1);
    parts.dwUrlPathLength = DWORD(-1);
    parts.dwExtraInfoLength = DWORD(-1);
    if (!::WinHttpCrackUrl(wide.c_str(), DWORD(wide.size()), 0, &parts))
        return false;
    // WinHttpCrackUrl knows no other schemes; the name is checked all the same.
    const std::wstring scheme(parts.lpszScheme, parts.dwSchemeLength);
    if (parts.nScheme == INTERNET_SCHEME_HTTP && _wcsicmp(scheme.c_str(), L"http") == 0)
        address.secure = false;
    else if (parts.nScheme == INTERNET_SCHEME_HTTPS && _wcsicmp(scheme.c_str(), L"https") == 0)
        address.secure = true;
    else
        return false;
    if (parts.dwHostNameLength == 0)
        return false;
    address.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    address.port = parts.nPort;
    address.target.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    std::wstring extra(parts.lpszExtraInfo ? parts.lpszExtraInfo : L"", parts.dwExtraInfoLength);
    extra.erase(std::min(extra.find(L'#'), extra.size()));
    address.target += extra;
    if (address.target.empty())
        address.target = L"/";
    return true;
}

} // namespace

void HttpGlobalInit()
{
    // WinHTTP needs no process-wide set-up: every download has its own session.
}

bool HttpGet(const std::string &url, std::size_t maxBytes, const HttpTimeouts &timeouts, const HttpSink &sink)
{
    Address address;
    if (!ParseAddress(url, address))
        return false;
    CertificateStore authorities;
    if (address.secure) {
        const std::string caFile = HttpTrustedCertificates();
        // A file that cannot be read trusts nobody, as with libcurl.
        if (!caFile.empty() && !(authorities = LoadAuthorities(caFile)))
            return false;
    }

    Limits limits(timeouts);
    const InternetHandle session(::WinHttpOpen(L"Quorbel", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                               WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session || !SetDword(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, WINHTTP_OPTION_REDIRECT_POLICY_NEVER))
        return false;
    const InternetHandle connection(::WinHttpConnect(session.get(), address.host.c_str(), address.port, 0));
    if (!connection)
        return false;
    const InternetHandle request(::WinHttpOpenRequest(connection.get(), L"GET", address.target.c_str(), nullptr,
                                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                      address.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request)
        return false;
    HINTERNET r = request.get();
    // Nothing but the answer itself: no redirect, no cookie, no log-in.
    if (!SetDword(r, WINHTTP_OPTION_DISABLE_FEATURE,
                  WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION))
        return false;
    // The system does not know a test's own authority: that check, and the
    // name's, are done here.
    const DWORD checkedHere = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
    if (authorities && !SetDword(r, WINHTTP_OPTION_SECURITY_FLAGS, checkedHere))
        return false;

    if (!limits.apply(r)
        || !::WinHttpSendRequest(r, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
        return false;
    if (authorities && !TrustedThroughAuthorities(r, authorities.get(), address.host))
        return false;
    limits.start();
    if (!limits.apply(r) || !::WinHttpReceiveResponse(r, nullptr) || !limits.progress(0))
        return false;

    // Only a 2xx answer has a body worth passing on.
    DWORD status = 0;
    if (!QueryStatus(r, status) || !IsSuccessStatus(status))
        return false;
    unsigned long long announced = 0;
    const Length length = AnnouncedLength(r, announced);
    if (length == Length::Invalid || (length == Length::Known && announced > maxBytes))
        return false;

    std::vector<char> buffer(64 * 1024);
    std::size_t received = 0;
    for (;;) {
        // Waits for some bytes, not for a full buffer, so that every arrival is
        // seen by the stall rule.
        DWORD available = 0;
        if (!limits.apply(r) || !::WinHttpQueryDataAvailable(r, &available))
            return false;
        if (available == 0)
            break;
        DWORD read = 0;
        if (!::WinHttpReadData(r, buffer.data(), std::min<DWORD>(available, DWORD(buffer.size())), &read))
            return false;
        if (read == 0)
            break;
        if (read > maxBytes - received)
            return false;
        received += read;
        if (!sink(buffer.data(), read) || !limits.progress(received))
            return false;
    }
    // A connection closed before the announced end is no complete answer.
    return length != Length::Known || received == announced;
}

} // namespace quorbel
