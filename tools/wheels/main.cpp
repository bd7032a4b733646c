// quorbel-wheels: makes, checks and describes the wheel designs of the formula file.
#include "design/DesignSearch.h"
#include "design/DesignStore.h"
#include "design/DesignVerifier.h"
#include "design/LottoSearch.h"
#include "design/Permutation.h"
#include "design/WheelBuilder.h"
#include "wheel/design/TextColumns.h"
#include "design/WheelFileWriter.h"
#include "design/WheelTargets.h"
#include "HistoryCommands.h"
#include "platform/AppError.h"
#include "platform/TextFile.h"
#include "wheel/DrawCheck.h"
#include "wheel/BetFile.h"
#include "wheel/SortivoGS.h"
#include "wheel/WinAnalysis.h"
#include "wheel/guarantee/BetCoverage.h"
#include "wheel/guarantee/PromiseText.h"
#include "wheel/guarantee/WheelInputError.h"
#include "wheel/design/MatchAnalysis.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <csignal>
#include <cstdio>

using namespace quorbel;

namespace {

std::atomic<bool> g_stop{false};

void Print(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

void PrintError(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

const char kUsage[] =
    "usage:\n"
    "  quorbel-wheels verify FILE [--enforce-goals] [--partial]\n"
    "      proves every formula 选n中7保t of FILE over all C(n,7) draws and checks its header\n"
    "      and rows; exits 1 on any failure (--enforce-goals: also on a size above its goal;\n"
    "      --partial: formulas the program looks up may be missing)\n"
    "  quorbel-wheels analyse NAME FILE\n"
    "      how the draws inside the selection fall: best match per draw, with shares, and\n"
    "      for 7 down to 3 drawn numbers inside the selection the best match guaranteed\n"
    "  quorbel-wheels check BETS --draw \"03 07 12 18 25 30 33 + 09\"\n"
    "      checks a saved bet file against a draw: every bet, then how many reached 7 to 4;\n"
    "      lines that are no bet are named on stderr and skipped; exits 2 on bad input\n"
    "  quorbel-wheels check BETS --history FILE [--prizes \"? ? 3000 200 50 10 5\"]\n"
    "      checks a saved bet file against every draw of a history or record file: the wins\n"
    "      by tier of each draw with any, then the totals, the prizes, the cost and the net\n"
    "  quorbel-wheels analyse BETS [--prizes \"..\"]\n"
    "      the exact prize analysis of a saved bet file over all C(40,7) draws, each with\n"
    "      every special number of the 33 balls left: the chance of a prize, of each best\n"
    "      tier, the wins and the prize to expect per draw against the cost\n"
    "      --prizes: the amounts in 元 of 一等奖 to 七等奖, or of the top three only (the\n"
    "      others stay 200 50 10 5), \"?\" for an amount not known; default \"? ? ? 200 50 10 5\"\n"
    "  quorbel-wheels history import FILE... [--history FILE]\n"
    "      merges record files (issue, date, 7 numbers, special after \"+\" or as an 8th;\n"
    "      UTF-8 or code page 936) into the history, by default the user's history.txt;\n"
    "      lines that are no draw are named on stderr and skipped\n"
    "  quorbel-wheels history stats [--history FILE]\n"
    "      per number: times drawn as a basic and as the special number, the current gap\n"
    "      and the longest gap, the hot and cold ends marked\n"
    "  quorbel-wheels make --numbers \"01 05 ..\" [--bankers \"..\"] --guarantee 中7保6\n"
    "                      [--where \"sum=100-180 odd=2-5 ..\"] [--tolerance E] [--mode filter|proven]\n"
    "                      [--seconds S | --cpu-seconds S] [--seed X] [--formulas FILE]\n"
    "      makes a wheel on the spot for 8 to 25 numbers, proves it exhaustively and prints\n"
    "      the bets in the saved format on stdout and what they promise on stderr; the\n"
    "      conditions are sum, odd, big, consecutive, zones (a/b/c), ac, tail and primes, at\n"
    "      most E of them may fail; proven (default): every bet passes and every passing draw\n"
    "      is kept, filter: the bets failing them are dropped and the shares still kept are\n"
    "      said; starts from the formulas of FILE (default: GS.spt beside the program);\n"
    "      --cpu-seconds: the budget in CPU time of the search, for timings on a busy machine;\n"
    "      exits 2 with the reason on bad input\n"
    "  quorbel-wheels verify-bets BETS --numbers \"..\" [--bankers \"..\"] --guarantee 中7保6\n"
    "                             [--where \"..\"] [--tolerance E]\n"
    "      proves or refutes a saved bet file against the promise, over every draw of it;\n"
    "      exits 0 when it holds, 1 with the first draw it misses, 2 on bad input\n"
    "  quorbel-wheels bounds\n"
    "      sphere-covering bound, best known lower bound and size goal of every formula\n"
    "  quorbel-wheels search [--n N [--m M] --t T] [--store DIR] [--seconds S] [--per-size S]\n"
    "                        [--seed X] [--target ROWS] [--group C1,C2,..] [--complement] [--fresh]\n"
    "                        [--temperature T0,T1] [--cooling F] [--moves L] [--jump P] [--weighting]\n"
    "                        [--tabu TENURE] [--scratch] [--size ROWS] [--extend] [--keep-smaller]\n"
    "                        [--weights free|exchange] [--steps N] [--generators G1;G2;..]\n"
    "                        [--perturb SHARE] [--orbit-program [--cbc PATH]]\n"
    "      simulated annealing (or tabu search with --tabu) downwards from the stored (or a\n"
    "      greedy) design, or with --scratch from random rows at each size (--size: the first\n"
    "      size tried); every smaller covering design is checked and kept in the store\n"
    "      (default store: data/wheels); a failed size is tried again with a new seed;\n"
    "      --extend starts from the stored design for n-1 completed greedily (with --fresh);\n"
    "      --keep-smaller also keeps those rows fixed and searches only the added ones;\n"
    "      --complement (n = 14) keeps every row together with its complement;\n"
    "      --weights: row-weighting local search downwards from the start design instead,\n"
    "      putting in any row that covers an uncovered draw (free) or exchanging one\n"
    "      number of a row (exchange, --tabu: steps a row taken out stays out, default 10);\n"
    "      --seconds in all, the annealing options do not apply;\n"
    "      --steps: at most N moves a size (exchanges with --weights), and the search\n"
    "      ends at the first size it cannot cover: the same seed gives the same run;\n"
    "      --generators: the group the design keeps, by generators in cycle notation over\n"
    "      1..n, e.g. \"(1,2,3,4,5,6,7,8,9,10,11,12,13);(2,3,5,9,4,7,13,12,10,6,11,8)\"\n"
    "      --perturb: start from the stored design with that share of its orbits replaced\n"
    "      greedily (seeded)\n"
    "      --orbit-program: the smallest design the group keeps, solved exactly by CBC over\n"
    "      the orbits in --seconds (CBC's seed is --seed; with --target, at most that size)\n"
    "      without --n/--t all 16 formulas of 中7保6 and 中7保5 in turn, each stopping at its goal;\n"
    "      with --m (中m保t): the local search of \"make\" downwards from the stored (or a\n"
    "      greedy) design for --seconds (or --cpu-seconds), with --seed, starting again from the\n"
    "      best design with fresh weights after --restart STEPS without a smaller one (default:\n"
    "      five a set of m, 0: never) and keeping a block taken out for --tabu STEPS (default 10);\n"
    "      --extend starts from the stored design for n-1 and the wheel with n as banker for\n"
    "      the draws that hold n; only --store, --target and --steps apply besides\n"
    "  quorbel-wheels generate [--store DIR] [--out FILE]\n"
    "      writes the formula file (default GS.spt) from the stored designs and verifies it\n";

// --name value pairs and flags after the command.
struct Options
{
    QStringList positional;
    QMap<QString, QString> values;
    QStringList flags;

    QString value(const QString &name, const QString &fallback = QString()) const { return values.value(name, fallback); }
    bool has(const QString &name) const { return flags.contains(name) || values.contains(name); }
};

Options ParseOptions(const QStringList &args, const QStringList &flagNames)
{
    Options options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(QStringLiteral("--"))) {
            options.positional << arg;
        } else if (flagNames.contains(arg)) {
            options.flags << arg;
        } else if (i + 1 < args.size()) {
            options.values.insert(arg, args[++i]);
        } else {
            throw AppError(QStringLiteral("option %1 needs a value").arg(arg));
        }
    }
    return options;
}

double ToDouble(const QString &text, const QString &what)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw AppError(QStringLiteral("%1: \"%2\" is not a number").arg(what, text));
    return value;
}

std::int64_t ToInteger(const QString &text, const QString &what)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        throw AppError(QStringLiteral("%1: \"%2\" is not a whole number").arg(what, text));
    return value;
}

TGSList LoadFormulaFile(const QString &path)
{
    TGSList formulas;
    LoadGS(path, formulas);
    return formulas;
}

int Verify(const Options &options)
{
    if (options.positional.size() != 1)
        throw AppError(QStringLiteral("verify needs one FILE"));
    VerifyOptions verify;
    verify.enforceTargets = options.has(QStringLiteral("--enforce-goals"));
    verify.requireShipped = !options.has(QStringLiteral("--partial"));
    QElapsedTimer clock;
    clock.start();
    const FileReport report = VerifyWheelFile(ReadFileBytes(options.positional[0]), verify);
    Print(FormatReport(report));
    Print(QStringLiteral("%1 formulas, %2 in %3 ms\n")
              .arg(report.formulas.size())
              .arg(report.passed() ? QStringLiteral("all checks passed") : QStringLiteral("FAILED"))
              .arg(clock.elapsed()));
    return report.passed() ? 0 : 1;
}

int Analyse(const Options &options)
{
    if (options.positional.size() != 2)
        throw AppError(QStringLiteral("analyse needs NAME and FILE"));
    const TGSList formulas = LoadFormulaFile(options.positional[1]);
    const int index = FindGS(formulas, options.positional[0]);
    if (index < 0)
        throw AppError(QStringLiteral("%1 has no formula %2").arg(options.positional[1], options.positional[0]));
    Print(FormatProfile(AnalyseFormula(formulas[index])));
    Print(QStringLiteral("\n") + FormatPartialDraws(AnalyseWins(formulas[index])));
    return 0;
}

// Bad input (no draw, a bad draw, an unreadable or oversized file, no bet at all) exits 2.
int Check(const Options &options)
{
    try {
        if (options.positional.size() != 1 || !options.values.contains(QStringLiteral("--draw")))
            throw AppError(QStringLiteral("check needs BETS and --draw \"NUMBERS\""));
        const DrawnNumbers draw = ParseDrawnNumbers(options.value(QStringLiteral("--draw")));
        const BetLines bets = LoadBetFile(options.positional[0]);
        std::fputs(FormatRejectedLines(bets.Rejected).toUtf8().constData(), stderr);
        if (bets.Bets.isEmpty())
            throw AppError(QStringLiteral("%1 holds no bet").arg(options.positional[0]));
        const DrawCheckResult result = CheckBets(bets.Bets, draw);
        Print(FormatBetChecks(result) + QLatin1Char('\n') + FormatCheckSummary(result));
        return 0;
    } catch (const AppError &error) {
        PrintError(error.message());
        return 2;
    }
}

// A request from the options shared by make and verify-bets; bad input raises WheelInputError.
WheelRequest RequestFromOptions(const Options &options)
{
    if (!options.values.contains(QStringLiteral("--numbers")) || !options.values.contains(QStringLiteral("--guarantee")))
        throw WheelInputError(QStringLiteral("需要 --numbers \"01 05 …\" 和 --guarantee 中7保6"));
    WheelRequest request;
    request.numbers = ParseNumberList(options.value(QStringLiteral("--numbers")), QStringLiteral("选号"));
    request.bankers = ParseNumberList(options.value(QStringLiteral("--bankers")), QStringLiteral("胆码"));
    request.guarantee = ParseGuarantee(options.value(QStringLiteral("--guarantee")));
    bool ok = true;
    const int tolerance = options.value(QStringLiteral("--tolerance"), QStringLiteral("0")).toInt(&ok);
    if (!ok)
        throw WheelInputError(QStringLiteral("容错个数“%1”不是整数").arg(options.value(QStringLiteral("--tolerance"))));
    request.conditions = ParseConditions(options.value(QStringLiteral("--where")), tolerance);
    const QString mode = options.value(QStringLiteral("--mode"), QStringLiteral("proven"));
    if (mode != QStringLiteral("proven") && mode != QStringLiteral("filter"))
        throw WheelInputError(QStringLiteral("--mode 只能是 filter（过滤）或 proven（保证），不是“%1”").arg(mode));
    request.mode = mode == QStringLiteral("filter") ? ConditionMode::Filter : ConditionMode::Proven;
    ValidateWheelRequest(request);
    return request;
}

// The formulas to start from: FILE, or "GS.spt" beside the program when there is one.
TGSList StartingFormulas(const Options &options)
{
    const QString path = options.value(QStringLiteral("--formulas"),
                                       QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("GS.spt")));
    TGSList formulas;
    try {
        if (options.values.contains(QStringLiteral("--formulas")) || QFile::exists(path))
            LoadGS(path, formulas);
    } catch (const AppError &error) {
        throw WheelInputError(error.message());
    }
    return formulas;
}

void PrintBytes(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Bad input exits 2 with the reason on stderr.
int Make(const Options &options)
{
    WheelBuildOptions build;
    try {
        build.request = RequestFromOptions(options);
        build.seconds = ToDouble(options.value(QStringLiteral("--seconds"), QStringLiteral("3")), QStringLiteral("--seconds"));
        if (options.has(QStringLiteral("--cpu-seconds"))) {
            build.seconds = ToDouble(options.value(QStringLiteral("--cpu-seconds")), QStringLiteral("--cpu-seconds"));
            build.cpuSeconds = true;
        }
        build.seed = static_cast<std::uint64_t>(ToInteger(options.value(QStringLiteral("--seed"), QStringLiteral("1")), QStringLiteral("--seed")));
        if (build.seconds < 0)
            throw WheelInputError(QStringLiteral("--seconds 不能为负"));
        build.formulas = StartingFormulas(options);
        const WheelBuildResult result = BuildWheel(build, {}, &g_stop);
        if (result.cancelled) {
            PrintError(QStringLiteral("已取消"));
            return 1;
        }
        QStringList lines;
        for (const TBet &bet : result.bets)
            lines << FormatBetLine(bet);
        PrintBytes(BetFileBytes(lines));
        const QString origin = result.shippedAsIs ? QStringLiteral("公式 %1").arg(result.seedSource)
                               : result.seedSource.isEmpty() ? QStringLiteral("现场计算，起点 %1 注").arg(result.startBets)
                                                             : QStringLiteral("现场计算，从公式 %1 出发，起点 %2 注")
                                                                   .arg(result.seedSource).arg(result.startBets);
        PrintError(QStringLiteral("%1 注（%2，%3 秒，已穷举验证 %4 种开奖）")
                       .arg(result.bets.size()).arg(origin).arg(result.seconds, 0, 'f', 1).arg(result.coverage.draws));
        if (result.steps > 0)
            PrintError(QStringLiteral("搜索 %1 步").arg(result.steps));
        PrintError(result.promise);
        return 0;
    } catch (const WheelInputError &error) {
        PrintError(error.message());
        return 2;
    } catch (const AppError &error) {
        PrintError(error.message()); // a failed proof: a bug, never a wheel
        return 1;
    }
}

// 0: the promise holds; 1: it does not, with the first draw missed; 2: bad input.
int VerifyBets(const Options &options)
{
    try {
        if (options.positional.size() != 1)
            throw WheelInputError(QStringLiteral("verify-bets 需要一个投注文件"));
        const WheelRequest request = RequestFromOptions(options);
        const BetLines bets = LoadBetFile(options.positional[0]);
        std::fputs(FormatRejectedLines(bets.Rejected).toUtf8().constData(), stderr);
        if (bets.Bets.isEmpty())
            throw WheelInputError(QStringLiteral("%1 中没有投注").arg(options.positional[0]));
        const BetCoverage coverage = MeasureBetCoverage(request, bets.Bets);
        const QString promise = request.hasConditions()
                                    ? QStringLiteral("满足条件（%1）且%2").arg(ConditionsText(request.conditions), PromiseDrawsPhrase(request))
                                    : PromiseDrawsPhrase(request);
        if (request.hasConditions())
            if (const std::optional<int> failing = FirstBetFailingConditions(request.conditions, bets.Bets))
                PrintError(QStringLiteral("注意：第 %1 注 %2 不满足条件").arg(*failing + 1).arg(NumberListText(bets.Bets[*failing])));
        if (coverage.keepsPromise()) {
            Print(QStringLiteral("成立：%1 注；%2的开奖共 %3 种，每种都有一注中 %4 个\n")
                      .arg(bets.Bets.size()).arg(promise).arg(coverage.passing).arg(request.guarantee.keep));
            return 0;
        }
        Print(QStringLiteral("不成立：%1的开奖共 %2 种，其中 %3 种没有一注中 %4 个\n第一个：%5\n")
                  .arg(promise).arg(coverage.passing).arg(coverage.passing - coverage.passingKept)
                  .arg(request.guarantee.keep).arg(NumberListText(ToBet(*coverage.firstMissedPassing))));
        return 1;
    } catch (const AppError &error) {
        PrintError(error.message());
        return 2;
    }
}

int Bounds()
{
    Print(QStringLiteral("formula      C(n,m)  ball  sphere  known   goal\n"));
    for (const FormulaKey &key : ShippedFormulas()) {
        Print(QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                  .arg(PadToWidth(FormulaName(key), 10))
                  .arg(Binomial(key.selection, key.match), 7)
                  .arg(LottoBallSize(key.selection, kBetNumbers, key.match, key.guarantee), 5)
                  .arg(SphereBound(key.selection, kBetNumbers, key.match, key.guarantee), 7)
                  .arg(BestLowerBound(key), 6)
                  .arg(SizeTarget(key), 6));
    }
    return 0;
}

// With --m: the builder's local search over the sets of m drawn positions.
int SearchLotto(const Options &options)
{
    const FormulaKey key{static_cast<int>(ToInteger(options.value(QStringLiteral("--n")), QStringLiteral("--n"))),
                         static_cast<int>(ToInteger(options.value(QStringLiteral("--m")), QStringLiteral("--m"))),
                         static_cast<int>(ToInteger(options.value(QStringLiteral("--t")), QStringLiteral("--t")))};
    if (key.selection < 8 || key.selection > kMaxDesignPositions || key.match < 4 || key.match > 7 || key.guarantee < 3
        || key.guarantee > key.match)
        throw AppError(QStringLiteral("--n must lie in 8..%1, --m in 4..7 and --t in 3..m").arg(kMaxDesignPositions));
    LottoSearchSettings settings;
    settings.seed = static_cast<std::uint64_t>(ToInteger(options.value(QStringLiteral("--seed"), QStringLiteral("1")), QStringLiteral("--seed")));
    settings.budget = options.has(QStringLiteral("--cpu-seconds"))
                          ? SearchBudget(ToDouble(options.value(QStringLiteral("--cpu-seconds")), QStringLiteral("--cpu-seconds")), SearchBudget::Clock::ThreadCpu)
                          : SearchBudget(ToDouble(options.value(QStringLiteral("--seconds"), QStringLiteral("60")), QStringLiteral("--seconds")));
    if (options.has(QStringLiteral("--steps")))
        settings.maxSteps = ToInteger(options.value(QStringLiteral("--steps")), QStringLiteral("--steps"));
    if (options.has(QStringLiteral("--restart")))
        settings.restartSteps = ToInteger(options.value(QStringLiteral("--restart")), QStringLiteral("--restart"));
    if (options.has(QStringLiteral("--tabu")))
        settings.tenure = static_cast<int>(ToInteger(options.value(QStringLiteral("--tabu")), QStringLiteral("--tabu")));
    settings.fromSmaller = options.has(QStringLiteral("--extend"));
    // Without a goal the search ends at the best lower bound, below which nothing exists.
    settings.targetRows = options.has(QStringLiteral("--target"))
                              ? static_cast<int>(ToInteger(options.value(QStringLiteral("--target")), QStringLiteral("--target")))
                          : SizeTarget(key) > 0 ? SizeTarget(key)
                                                : int(BestLowerBound(key));
    const DesignStore store(options.value(QStringLiteral("--store"), QStringLiteral("data/wheels")));
    const SearchReport report = SearchLottoFormula(key, store, settings, [](const QString &line) { Print(line + QLatin1Char('\n')); }, &g_stop);
    Print(QStringLiteral("%1: best %2 rows (goal %3, bound %4) after %5 s\n")
              .arg(FormulaName(key)).arg(report.bestRows).arg(SizeTarget(key)).arg(BestLowerBound(key))
              .arg(report.seconds, 0, 'f', 1));
    return 0;
}

int Search(const Options &options)
{
    if (options.has(QStringLiteral("--m")))
        return SearchLotto(options);
    SearchRequest base;
    base.seconds = ToDouble(options.value(QStringLiteral("--seconds"), QStringLiteral("60")), QStringLiteral("--seconds"));
    base.secondsPerSize = ToDouble(options.value(QStringLiteral("--per-size"), QStringLiteral("0")), QStringLiteral("--per-size"));
    base.seed = static_cast<std::uint64_t>(ToInteger(options.value(QStringLiteral("--seed"), QStringLiteral("1")), QStringLiteral("--seed")));
    base.fromStore = !options.has(QStringLiteral("--fresh"));
    base.fromScratch = options.has(QStringLiteral("--scratch")) || options.has(QStringLiteral("--size"));
    base.extend = options.has(QStringLiteral("--extend")) || options.has(QStringLiteral("--keep-smaller"));
    base.keepSmaller = options.has(QStringLiteral("--keep-smaller"));
    if (options.has(QStringLiteral("--size")))
        base.firstRows = static_cast<int>(ToInteger(options.value(QStringLiteral("--size")), QStringLiteral("--size")));
    if (options.has(QStringLiteral("--generators"))) {
        if (!options.has(QStringLiteral("--n")))
            throw AppError(QStringLiteral("--generators needs --n"));
        base.generators = ParseGenerators(options.value(QStringLiteral("--generators")),
                                          static_cast<int>(ToInteger(options.value(QStringLiteral("--n")), QStringLiteral("--n"))));
    }
    if (options.has(QStringLiteral("--perturb")))
        base.perturb = ToDouble(options.value(QStringLiteral("--perturb")), QStringLiteral("--perturb"));
    if (options.has(QStringLiteral("--orbit-program"))) {
        base.method = SearchMethod::OrbitProgram;
        base.cbc.executable = options.value(QStringLiteral("--cbc"), base.cbc.executable);
    }
    if (options.has(QStringLiteral("--group")))
        for (const QString &part : options.value(QStringLiteral("--group")).split(QLatin1Char(',')))
            base.cycles.push_back(static_cast<int>(ToInteger(part, QStringLiteral("--group"))));
    base.complement = options.has(QStringLiteral("--complement"));
    if (options.has(QStringLiteral("--weights"))) {
        const QString moves = options.value(QStringLiteral("--weights"));
        if (moves != QStringLiteral("free") && moves != QStringLiteral("exchange"))
            throw AppError(QStringLiteral("--weights takes free or exchange, not \"%1\"").arg(moves));
        base.method = SearchMethod::RowWeighting;
        base.exchange = moves == QStringLiteral("exchange");
    }
    if (options.has(QStringLiteral("--temperature"))) {
        const QStringList parts = options.value(QStringLiteral("--temperature")).split(QLatin1Char(','));
        base.anneal.startTemperature = ToDouble(parts.value(0), QStringLiteral("--temperature"));
        base.anneal.endTemperature = ToDouble(parts.value(1, parts.value(0)), QStringLiteral("--temperature"));
    }
    if (options.has(QStringLiteral("--cooling")))
        base.anneal.coolingFactor = ToDouble(options.value(QStringLiteral("--cooling")), QStringLiteral("--cooling"));
    if (options.has(QStringLiteral("--moves")))
        base.anneal.movesPerTemperature = ToInteger(options.value(QStringLiteral("--moves")), QStringLiteral("--moves"));
    if (options.has(QStringLiteral("--jump")))
        base.anneal.jumpRate = ToDouble(options.value(QStringLiteral("--jump")), QStringLiteral("--jump"));
    base.anneal.weighting = options.has(QStringLiteral("--weighting"));
    if (options.has(QStringLiteral("--steps")))
        base.anneal.maxMoves = ToInteger(options.value(QStringLiteral("--steps")), QStringLiteral("--steps"));
    if (options.has(QStringLiteral("--tabu")))
        base.anneal.tabuTenure = static_cast<int>(ToInteger(options.value(QStringLiteral("--tabu")), QStringLiteral("--tabu")));
    const DesignStore store(options.value(QStringLiteral("--store"), QStringLiteral("data/wheels")));

    std::vector<FormulaKey> keys;
    if (options.has(QStringLiteral("--n")) || options.has(QStringLiteral("--t"))) {
        FormulaKey key{static_cast<int>(ToInteger(options.value(QStringLiteral("--n")), QStringLiteral("--n"))), kBetNumbers,
                       static_cast<int>(ToInteger(options.value(QStringLiteral("--t")), QStringLiteral("--t")))};
        if (key.selection < 8 || key.selection > kMaxDesignPositions || key.guarantee < 1 || key.guarantee > 7)
            throw AppError(QStringLiteral("--n must lie in 8..%1 and --t in 1..7").arg(kMaxDesignPositions));
        keys.push_back(key);
    } else {
        for (const FormulaKey &key : ShippedFormulas())
            if (key.match == kBetNumbers)
                keys.push_back(key);
    }
    const bool explicitTarget = options.has(QStringLiteral("--target"));
    const int target = explicitTarget ? static_cast<int>(ToInteger(options.value(QStringLiteral("--target")), QStringLiteral("--target"))) : 0;

    for (const FormulaKey &key : keys) {
        if (g_stop)
            break;
        SearchRequest request = base;
        request.key = key;
        request.targetRows = explicitTarget ? target : SizeTarget(key);
        const SearchReport report = SearchFormula(request, store, [](const QString &line) { Print(line + QLatin1Char('\n')); }, &g_stop);
        Print(QStringLiteral("%1: best %2 rows (goal %3, bound %4) after %5 s\n")
                  .arg(FormulaName(key)).arg(report.bestRows).arg(SizeTarget(key)).arg(BestLowerBound(key))
                  .arg(report.seconds, 0, 'f', 1));
    }
    return 0;
}

int Generate(const Options &options)
{
    const DesignStore store(options.value(QStringLiteral("--store"), QStringLiteral("data/wheels")));
    const QString out = options.value(QStringLiteral("--out"), QStringLiteral("GS.spt"));
    TGSList formulas;
    for (const FormulaKey &key : ShippedFormulas()) {
        WheelDesign design{key, {}};
        if (!store.load(key, design.rows))
            throw AppError(QStringLiteral("the store holds no design for %1 (%2)").arg(FormulaName(key), store.fileFor(key)));
        formulas.append(ToFormula(design));
    }
    WriteWheelFile(out, formulas);
    Print(QStringLiteral("wrote %1\n").arg(out));
    VerifyOptions verify;
    const FileReport report = VerifyWheelFile(ReadFileBytes(out), verify);
    Print(FormatReport(report));
    return report.passed() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGINT, [](int) { g_stop = true; });
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("help")) {
        std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    // The draw history and the prizes parse their own options.
    if (command == QStringLiteral("history"))
        return HistoryCommand(args);
    if (command == QStringLiteral("check") && AsksForHistoryCheck(args))
        return CheckOverHistoryCommand(args);
    if ((command == QStringLiteral("analyse") || command == QStringLiteral("analyze")) && AsksForPrizeAnalysis(args))
        return PrizeAnalysisCommand(args);
    try {
        const Options options = ParseOptions(args, {QStringLiteral("--enforce-goals"), QStringLiteral("--partial"),
                                                    QStringLiteral("--fresh"), QStringLiteral("--weighting"), QStringLiteral("--complement"),
                                                    QStringLiteral("--scratch"), QStringLiteral("--extend"),
                                                    QStringLiteral("--keep-smaller"), QStringLiteral("--orbit-program")});
        if (command == QStringLiteral("verify"))
            return Verify(options);
        if (command == QStringLiteral("analyse") || command == QStringLiteral("analyze"))
            return Analyse(options);
        if (command == QStringLiteral("check"))
            return Check(options);
        if (command == QStringLiteral("bounds"))
            return Bounds();
        if (command == QStringLiteral("make"))
            return Make(options);
        if (command == QStringLiteral("verify-bets"))
            return VerifyBets(options);
        if (command == QStringLiteral("search"))
            return Search(options);
        if (command == QStringLiteral("generate"))
            return Generate(options);
        PrintError(QStringLiteral("unknown command %1").arg(command));
        std::fputs(kUsage, stderr);
        return 2;
    } catch (const AppError &error) {
        PrintError(error.message());
        // Options a command cannot read are bad input for the commands that say so.
        const bool badInputExits2 = command == QStringLiteral("check") || command == QStringLiteral("make")
                                    || command == QStringLiteral("verify-bets");
        return badInputExits2 ? 2 : 1;
    }
}
