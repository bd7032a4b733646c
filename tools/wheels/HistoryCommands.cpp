/*
 * Command-line entry points for draw history. HistoryCommand dispatches import and stats,
 * CheckOverHistoryCommand scores a bet file against every draw of a record, and
 * PrizeAnalysisCommand counts a bet file's chances over all outcomes. Each runs inside Run, which
 * turns an AppError into a message on stderr and exit code 2. Reports go to stdout, while skipped
 * lines and conflicts go to stderr. ReadArguments splits arguments into positional words and known
 * --name value pairs, and AsksForHistoryCheck and AsksForPrizeAnalysis let a caller pick a command
 * from the raw arguments.
 */
#include "HistoryCommands.h"

#include "platform/AppError.h"
#include "wheel/DrawCheck.h"
#include "wheel/history/HistoryImport.h"
#include "wheel/history/HistoryMerge.h"
#include "wheel/history/HistoryStore.h"
#include "wheel/history/NumberStats.h"
#include "wheel/history/PrizeAnalysis.h"
#include "wheel/history/PrizeCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <cstdio>

using namespace quorbel;

namespace {

void Print(const QString &text)
{
    // Flushing makes the report text come out before any later message. stderr is not fully
    // buffered by the C library, so it needs no flush.
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void PrintError(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stderr);
}

struct Arguments
{
    QStringList positional;
    // Keyed by the option with its dashes. A repeated option keeps only its last value, since
    // insert replaces the entry.
    QMap<QString, QString> values;
};

// Positional words and "--name value" pairs of the names given.
Arguments ReadArguments(const QStringList &args, const QStringList &names)
{
    Arguments read;
    // The action word counts as positional like a file name. An unknown option, or one with no
    // value after it, throws before any command runs. A value starting with -- is still taken as
    // the value, because ++i steps over it.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            read.positional << arg;
            continue;
        }
        if (!names.contains(arg))
            throw AppError(QStringLiteral("不认识的选项 %1").arg(arg));
        if (i + 1 >= args.size())
            throw AppError(QStringLiteral("选项 %1 后面要有值").arg(arg));
        read.values.insert(arg, args[++i]);
    }
    return read;
}

QString HistoryPathOf(const Arguments &args)
{
    return args.values.value(QStringLiteral("--history"), DefaultHistoryPath());
}

PrizeSettings PrizesOf(const Arguments &args)
{
    const auto prizes = args.values.constFind(QStringLiteral("--prizes"));
    // Without --prizes the defaults apply. A bad --prizes text throws from ParsePrizeSettings and
    // ends the command with code 2.
    return prizes == args.values.cend() ? PrizeSettings{} : ParsePrizeSettings(*prizes);
}

// The stored history; a history with lines that are no draw is refused, so that an
// import never drops them silently.
DrawHistory LoadHistoryOrFail(const QString &path)
{
    // A missing stored file is not an error: it loads empty, so the first import starts a new
    // history.
    const ImportedDraws stored = LoadStoredHistory(path);
    if (!stored.rejected.isEmpty())
        throw AppError(QStringLiteral("开奖记录“%1”中有不是开奖号码的行：\n%2")
                           .arg(QDir::toNativeSeparators(path), FormatRejectedHistoryLines(stored.rejected).trimmed()));
    return stored.draws;
}

// A history or any record file for reading only: lines that are no draw are named on
// stderr and passed over; the draws are merged and sorted as an import would.
DrawHistory ReadHistoryOrFail(const QString &path)
{
    if (!QFileInfo::exists(path))
        throw AppError(QStringLiteral("找不到文件“%1”").arg(QDir::toNativeSeparators(path)));
    const ImportedDraws read = LoadHistoryFile(path);
    PrintError(FormatRejectedHistoryLines(read.rejected));
    DrawHistory history;
    // Merging into an empty history removes repeated draws and sorts them as an import would. Its
    // report is thrown away, so duplicates and conflicts in a read-only file are not shown.
    MergeDraws(history, read.draws);
    if (history.isEmpty())
        throw AppError(QStringLiteral("开奖记录“%1”中没有开奖").arg(QDir::toNativeSeparators(path)));
    return history;
}

QVector<TBet> LoadBetsOrFail(const QString &path)
{
    const BetLines bets = LoadBetFile(path);
    PrintError(FormatRejectedLines(bets.Rejected));
    if (bets.Bets.isEmpty())
        throw AppError(QStringLiteral("“%1”中没有投注号码").arg(QDir::toNativeSeparators(path)));
    return bets.Bets;
}

int Import(const Arguments &args)
{
    // positional[0] is "import" itself, so the files start at index 1. This is why names are taken
    // from positional[i + 1] below.
    if (args.positional.size() < 2)
        throw AppError(QStringLiteral("history import 需要至少一个开奖记录文件"));
    const QString path = HistoryPathOf(args);
    DrawHistory history = LoadHistoryOrFail(path);
    // Every file is read before anything is merged: a file that cannot be read leaves
    // the history as it was.
    QVector<ImportedDraws> files;
    for (const QString &file : args.positional.mid(1))
        files.append(LoadHistoryFile(file));
    for (int i = 0; i < files.size(); ++i) {
        const QString name = QDir::toNativeSeparators(args.positional[i + 1]);
        if (!files[i].rejected.isEmpty())
            PrintError(name + QStringLiteral("：\n") + FormatRejectedHistoryLines(files[i].rejected));
        // Files merge in the order given. A draw in two files is new in the first and a duplicate
        // in the second, and a conflict keeps whatever was merged first.
        const MergeReport report = MergeDraws(history, files[i].draws);
        for (const QString &conflict : report.conflicts)
            PrintError(name + QStringLiteral("：") + conflict + QLatin1Char('\n'));
        Print(QStringLiteral("%1：读到 %2 期，新增 %3 期，已有 %4 期，冲突 %5 期，跳过 %6 行\n")
                  .arg(name)
                  .arg(files[i].draws.size())
                  .arg(report.added)
                  .arg(report.duplicates)
                  .arg(report.conflicts.size())
                  .arg(files[i].rejected.size()));
    }
    // The history is written once, after all files. If SaveHistory throws, the total is never
    // printed and Run returns 2.
    SaveHistory(path, history);
    Print(QStringLiteral("开奖记录“%1”：共 %2 期\n").arg(QDir::toNativeSeparators(path)).arg(history.size()));
    return 0;
}

int Stats(const Arguments &args)
{
    if (args.positional.size() != 1)
        throw AppError(QStringLiteral("history stats 不需要文件，开奖记录用 --history 指定"));
    // The stored history is read like any record file. Bad lines only give a warning, and an empty
    // history is an error, unlike in import.
    const DrawHistory history = ReadHistoryOrFail(HistoryPathOf(args));
    Print(FormatNumberStats(CountNumberStats(history)));
    return 0;
}

template <typename Command>
int Run(Command &&command)
{
    try {
        // Only AppError is caught. Any other exception leaves the command.
        return command();
    } catch (const AppError &error) {
        PrintError(error.message() + QLatin1Char('\n'));
        return 2;
    }
}

} // namespace

bool AsksForHistoryCheck(const QStringList &args)
{
    // Any word equal to --history, even one given as another option's value, selects the history
    // check.
    return args.contains(QStringLiteral("--history"));
}

bool AsksForPrizeAnalysis(const QStringList &args)
{
    // The formula analysis takes a name and a file; a bet file alone is for the prizes.
    int positional = 0;
    // Each --word skips the word after it as its value. Traced: {"--prizes", "x", "bets.txt"}
    // counts 1, and {"name", "bets.txt"} counts 2, which answers false unless --prizes is present.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(QStringLiteral("--")))
            ++i;
        else
            ++positional;
    }
    return args.contains(QStringLiteral("--prizes")) || positional == 1;
}

int HistoryCommand(const QStringList &args)
{
    return Run([&] {
        // Only --history is known here, so --prizes given to history is refused as an unknown
        // option.
        const Arguments read = ReadArguments(args, {QStringLiteral("--history")});
        const QString action = read.positional.value(0);
        if (action == QStringLiteral("import"))
            return Import(read);
        if (action == QStringLiteral("stats"))
            return Stats(read);
        throw AppError(QStringLiteral("history 后面应为 import 或 stats"));
    });
}

int CheckOverHistoryCommand(const QStringList &args)
{
    return Run([&] {
        const Arguments read = ReadArguments(args, {QStringLiteral("--history"), QStringLiteral("--prizes")});
        if (read.positional.size() != 1)
            throw AppError(QStringLiteral("check 需要一个投注文件和 --history 开奖记录文件"));
        // Settings are parsed before either file is read, so a bad --prizes is reported first. A
        // bad history is reported before a bad bet file.
        const PrizeSettings prizes = PrizesOf(read);
        const DrawHistory history = ReadHistoryOrFail(HistoryPathOf(read));
        const QVector<TBet> bets = LoadBetsOrFail(read.positional[0]);
        Print(FormatHistoryCheck(CheckBetsOverHistory(bets, history, prizes), history, prizes));
        return 0;
    });
}

int PrizeAnalysisCommand(const QStringList &args)
{
    return Run([&] {
        // analyse takes no --history. Its counts cover every possible outcome, not past draws.
        const Arguments read = ReadArguments(args, {QStringLiteral("--prizes")});
        if (read.positional.size() != 1)
            throw AppError(QStringLiteral("analyse 需要一个投注文件"));
        const PrizeSettings prizes = PrizesOf(read);
        const QVector<TBet> bets = LoadBetsOrFail(read.positional[0]);
        Print(FormatPrizeAnalysis(AnalysePrizes(bets), prizes));
        return 0;
    });
}
