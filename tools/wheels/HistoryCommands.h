#pragma once

#include <QStringList>

// The commands of quorbel-wheels on the draw history and the prizes. Each takes the
// arguments after its command word and returns the exit status: 0, or 2 with the
// reason on stderr.

// history import FILE... [--history FILE] | history stats [--history FILE]
int HistoryCommand(const QStringList &args);

// check BETS --history FILE [--prizes "..."]: every past draw's wins, the totals.
int CheckOverHistoryCommand(const QStringList &args);

// analyse BETS [--prizes "..."]: the exact prize analysis of a bet file.
int PrizeAnalysisCommand(const QStringList &args);

// Whether `args` of "check" and "analyse" ask for the commands above.
bool AsksForHistoryCheck(const QStringList &args);
bool AsksForPrizeAnalysis(const QStringList &args);
