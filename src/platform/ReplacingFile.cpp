#include "platform/ReplacingFile.h"

#include <cstring>

namespace quorbel {

namespace {

bool IsAsciiAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool ReplacingFile::WriteWhole(const std::string &path, const char *data, std::size_t size)
{
    const std::size_t slash = path.rfind('/');
    ReplacingFile file(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    return file.write(data, size) && file.commit(path);
}

bool ReplacingFile::IsTemporaryName(const char *name)
{
    const std::size_t prefixLength = sizeof TemporaryPrefix - 1;
    if (std::strlen(name) != prefixLength + TemporarySuffixLength || std::strncmp(name, TemporaryPrefix, prefixLength) != 0)
        return false;
    for (std::size_t i = prefixLength; name[i] != '\0'; ++i) {
        if (!IsAsciiAlphanumeric(name[i]))
            return false;
    }
    return true;
}

} // namespace quorbel
