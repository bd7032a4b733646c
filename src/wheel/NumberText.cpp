/*
 * Splits number text typed by the player into classified tokens, and reads the value of a digit
 * token. SplitNumberText walks the text once and ends a word at each separator, at a special mark,
 * or just after a colon. KindOf then classifies each word. Tokens are views into the caller's
 * text, so that text must outlive them.
 */
#include "wheel/NumberText.h"

namespace quorbel {

namespace {

const QStringView SpecialWord = u"特别号";

bool IsSeparator(QChar c)
{
    // isSpace covers tabs, the no-break space and the ideographic space U+3000.
    return c.isSpace() || c == u',' || c == u'，' || c == u'、';
}

bool IsPlus(QChar c)
{
    return c == u'+' || c == u'＋';
}

bool IsColon(QChar c)
{
    return c == u':' || c == u'：';
}

// 0..9 for an ASCII or a full-width digit, otherwise -1.
int DigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９')
        return c.unicode() - u'０';
    return -1;
}

// Words reach here with at least one character, so back() is valid. "２a" is Other, "开奖号码：" is
// Label, and an empty-digit word without a colon is Other.
NumberTokenKind KindOf(QStringView word)
{
    bool allDigits = true;
    bool anyDigit = false;
    for (QChar c : word) {
        const bool digit = DigitValue(c) >= 0;
        allDigits = allDigits && digit;
        anyDigit = anyDigit || digit;
    }
    if (allDigits)
        return NumberTokenKind::Number;
    if (!anyDigit && IsColon(word.back()))
        return NumberTokenKind::Label;
    return NumberTokenKind::Other;
}

} // namespace

NumberTokens SplitNumberText(QStringView text)
{
    NumberTokens tokens;
    qsizetype start = -1; // of the word being read
    auto endWord = [&](qsizetype end) {
        if (start >= 0) {
            const QStringView word = text.mid(start, end - start);
            tokens.append({word, KindOf(word)});
            start = -1;
        }
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (IsSeparator(c)) {
            endWord(i);
        } else if (IsPlus(c) || text.mid(i).startsWith(SpecialWord)) {
            endWord(i);
            qsizetype length = IsPlus(c) ? 1 : SpecialWord.size();
            // A colon right after a mark joins the mark's token, so it is not left as a word of
            // its own.
            if (i + length < n && IsColon(text[i + length]))
                ++length; // "特别号：09"
            tokens.append({text.mid(i, length), NumberTokenKind::Special});
            // Skips the rest of the mark; the loop's ++i then lands on the character after it.
            i += length - 1;
        } else {
            if (start < 0)
                start = i;
            if (IsColon(c)) // "开奖号码：03" holds a label and a number
                endWord(i + 1);
        }
    }
    endWord(n);
    return tokens;
}

// With highest 40, "007" gives 7, while "0" and "41" give 0. Leading zeros never pass highest, so
// they are read freely.
int TokenNumber(QStringView digits, int highest)
{
    int value = 0;
    for (QChar c : digits) {
        const int digit = DigitValue(c);
        if (digit < 0)
            return 0;
        value = value * 10 + digit;
        if (value > highest)
            return 0; // also keeps the sum far from overflowing
    }
    return value >= 1 ? value : 0;
}

} // namespace quorbel
