#pragma once

#include <QStringView>
#include <QVarLengthArray>

namespace quorbel {

// How a player writes lottery numbers, in a draw or in a bet line: digits in
// ASCII or full width ("03", "０３", as a Chinese input method types them),
// separated by blanks of any kind (tabs and the ideographic space "　"
// included), commas (",", "，") or "、". A draw also marks its special number
// with "+", "＋" or "特别号", which need no separator around them ("7+9").
enum class NumberTokenKind
{
    Number,  // digits only
    Special, // "+", "＋" or "特别号", with a colon right after it if any
    Label,   // words ending in a colon, without digits: "开奖号码："
    Other,   // anything else: "2a", "03-07"
};

struct NumberToken
{
    QStringView Text; // as written
    NumberTokenKind Kind = NumberTokenKind::Other;
};

using NumberTokens = QVarLengthArray<NumberToken, 12>;

// The tokens of a text, in order, without the separators.
NumberTokens SplitNumberText(QStringView text);

// The value of a Number token when it lies in 1..highest, otherwise 0 (also
// for digits far beyond any integer).
int TokenNumber(QStringView digits, int highest);

} // namespace quorbel
