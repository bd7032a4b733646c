#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace quorbel {

// The guarantee 中m保t of a wheel of 7-number bets: whenever at least m of the 7 drawn
// numbers are among the selection, some bet holds at least t of them. 4 <= m <= 7 and
// 3 <= t <= m.
struct Guarantee
{
    int match = 7; // m
    int keep = 6;  // t

    friend bool operator==(const Guarantee &a, const Guarantee &b) { return a.match == b.match && a.keep == b.keep; }
    friend bool operator!=(const Guarantee &a, const Guarantee &b) { return !(a == b); }
};

constexpr int kFewestMatch = 4;
constexpr int kFewestKeep = 3;

// "中7保6".
QString GuaranteeName(const Guarantee &guarantee);

// The rule box's menu, in its order: 中7保6 and 中7保5 (the two the program always had),
// then 中7保4, 中6保6, 中6保5, 中6保4, 中5保5, 中5保4, 中4保4.
QVector<Guarantee> GuaranteeMenu();

// Whether m and t lie in the ranges above.
bool IsValidGuarantee(const Guarantee &guarantee);

// Reads "中7保6" (blanks around the text are ignored; full-width digits are not). A text
// of that form with m or t out of range, or any other text, raises WheelInputError with
// the reason in Chinese.
Guarantee ParseGuarantee(const QString &text);

// Reads "中7保6" without raising: nothing when the text is no valid guarantee.
std::optional<Guarantee> TryParseGuarantee(const QString &text);

} // namespace quorbel
