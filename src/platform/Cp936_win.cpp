#include "platform/Cp936.h"

#include <windows.h>

namespace quorbel {

namespace {

constexpr UINT CodePage936 = 936;
constexpr char16_t Replacement = 0xFFFD;

bool IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

bool IsTrailByte(unsigned char c)
{
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE);
}

// Appends the decoding of a run of well-formed bytes; false when Windows
// refuses one of its characters.
bool AppendRun(QString &text, const char *bytes, int size)
{
    if (size == 0)
        return true;
    const int length = ::MultiByteToWideChar(CodePage936, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (length <= 0)
        return false;
    const qsizetype start = text.size();
    text.resize(start + length);
    ::MultiByteToWideChar(CodePage936, MB_ERR_INVALID_CHARS, bytes, size,
                          reinterpret_cast<wchar_t *>(text.data() + start), length);
    return true;
}

// One character at a time, each refused one replaced.
void AppendEachCharacter(QString &text, const char *bytes, int size)
{
    for (int i = 0; i < size;) {
        const int width = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (!AppendRun(text, bytes + i, width))
            text.append(QChar(Replacement));
        i += width;
    }
}

} // namespace

// Windows' own code page 936 decodes; what is not well-formed GBK (a lone
// lead byte, a lead byte before a byte that cannot follow it, 0xFF) becomes
// U+FFFD, one for each byte left over, and decoding goes on after it.
QString DecodeCp936(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const char *data = bytes.constData();
    const int size = int(bytes.size());
    int runStart = 0;
    auto flush = [&](int end) {
        if (!AppendRun(text, data + runStart, end - runStart))
            AppendEachCharacter(text, data + runStart, end - runStart);
    };
    for (int i = 0; i < size;) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c < 0x80 || c == 0x80) {
            ++i;
        } else if (IsLeadByte(c) && i + 1 < size && IsTrailByte(static_cast<unsigned char>(data[i + 1]))) {
            i += 2;
        } else {
            flush(i);
            text.append(QChar(Replacement));
            runStart = ++i;
        }
    }
    flush(size);
    return text;
}

QByteArray EncodeCp936(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = int(text.size());
    const int length = ::WideCharToMultiByte(CodePage936, 0, wide, size, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(length > 0 ? length : 0, Qt::Uninitialized);
    if (length > 0)
        ::WideCharToMultiByte(CodePage936, 0, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

} // namespace quorbel
