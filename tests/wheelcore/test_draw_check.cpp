#include "platform/AppError.h"
#include "platform/Cp936.h"
#include "wheel/DrawCheck.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace quorbel;

namespace {

TBet Bet(std::initializer_list<qint32> numbers)
{
    return TBet(numbers);
}

QString Message(const QString &drawText)
{
    try {
        ParseDrawnNumbers(drawText);
    } catch (const AppError &error) {
        return error.message();
    }
    return QStringLiteral("<accepted>");
}

} // namespace

// Each bet's matches counted by hand against 03 07 12 18 25 30 33 + 09.
TEST(DrawCheck, CountsBasicAndSpecialMatchesOfEachBet)
{
    const DrawnNumbers draw = ParseDrawnNumbers(QStringLiteral("03 07 12 18 25 30 33 + 09"));
    const QVector<TBet> bets{
        Bet({3, 7, 12, 18, 25, 30, 33}), // 7
        Bet({3, 7, 9, 12, 18, 25, 30}),  // 6 and the special number
        Bet({1, 2, 3, 7, 12, 18, 25}),   // 5
        Bet({1, 2, 3, 7, 9, 12, 18}),    // 4 and the special number
        Bet({1, 2, 4, 5, 6, 8, 10}),     // none
        Bet({3, 7, 12, 18, 25, 30, 40}), // 6
    };
    const DrawCheckResult result = CheckBets(bets, draw);
    ASSERT_EQ(result.Bets.size(), 6);
    const int expectedMatches[] = {7, 6, 5, 4, 0, 6};
    const bool expectedSpecial[] = {false, true, false, true, false, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(result.Bets[i].BasicMatches, expectedMatches[i]) << "bet " << i + 1;
        EXPECT_EQ(result.Bets[i].SpecialMatched, expectedSpecial[i]) << "bet " << i + 1;
    }
    EXPECT_EQ(result.Counts[7][0], 1);
    EXPECT_EQ(result.Counts[6][1], 1);
    EXPECT_EQ(result.Counts[6][0], 1);
    EXPECT_EQ(result.Counts[5][0], 1);
    EXPECT_EQ(result.Counts[4][1], 1);
    EXPECT_EQ(result.Counts[4][0], 0);
    EXPECT_EQ(result.Counts[0][0], 1);

    const QString table = FormatBetChecks(result);
    EXPECT_TRUE(table.startsWith(QStringLiteral("开奖号码：03 07 12 18 25 30 33 + 09\n"))) << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("     2  [03][07](09)[12][18][25][30]         6        中\n")))
        << qPrintable(table);
    EXPECT_TRUE(table.contains(QStringLiteral("     5   01  02  04  05  06  08  10          0         -\n")))
        << qPrintable(table);

    EXPECT_EQ(FormatCheckSummary(result), QStringLiteral("中奖统计（共 6 注）\n"
                                                         "基本号    含特别号  不含特别号      合计\n"
                                                         "中 7 个          0           1         1\n"
                                                         "中 6 个          1           1         2\n"
                                                         "中 5 个          0           1         1\n"
                                                         "中 4 个          1           0         1\n"));
}

TEST(DrawCheck, WithoutSpecialNumberNoBetMatchesIt)
{
    const DrawnNumbers draw = ParseDrawnNumbers(QStringLiteral("1 2 3 4 5 6 7"));
    EXPECT_EQ(draw.Special, 0);
    const DrawCheckResult result = CheckBets({Bet({1, 2, 3, 4, 5, 6, 8})}, draw);
    EXPECT_EQ(result.Bets[0].BasicMatches, 6);
    EXPECT_FALSE(result.Bets[0].SpecialMatched);
    EXPECT_EQ(FormatDrawnNumbers(draw), QStringLiteral("01 02 03 04 05 06 07"));
}

TEST(DrawCheck, ReadsDrawsAsPlayersTypeThem)
{
    const QVector<qint32> usual{3, 7, 12, 18, 25, 30, 33};
    const struct
    {
        const char *text;
        QVector<qint32> basic;
        qint32 special;
    } cases[] = {
        {"03 07 12 18 25 30 33 + 09", usual, 9},
        {"33,30,25,18,12,7,3＋9", usual, 9},
        {"03，07、12,18\t25  30 , 33+09", usual, 9},
        {"０３ ０７ １２ １８ ２５ ３０ ３３ ＋ ０９", usual, 9},
        {"03　07　12　18　25　30　33　09", usual, 9}, // ideographic spaces, an eighth number
        {"０３　０７，１２、18 25 30 33 特别号 ０９", usual, 9},
        {"03 07 12 18 25 30 33 特别号：09", usual, 9},
        {"03 07 12 18 25 30 33特别号09", usual, 9},
        {"开奖号码：03 07 12 18 25 30 33 + 09", usual, 9}, // as the check's result writes it
        {"开奖:3 7 12 18 25 30 33", usual, 0},
        {"  1 2 3 4 5 6 40\n", {1, 2, 3, 4, 5, 6, 40}, 0},
        {"001 2 3 4 5 6 7 + 040", {1, 2, 3, 4, 5, 6, 7}, 40},
    };
    for (const auto &c : cases) {
        try {
            const DrawnNumbers draw = ParseDrawnNumbers(QString::fromUtf8(c.text));
            EXPECT_EQ(draw.Basic, c.basic) << c.text;
            EXPECT_EQ(draw.Special, c.special) << c.text;
        } catch (const AppError &error) {
            ADD_FAILURE() << c.text << ": " << qPrintable(error.message());
        }
    }
}

TEST(DrawCheck, RefusesBadDrawsWithTheirReason)
{
    const struct
    {
        const char *text;
        const char *message;
    } cases[] = {
        {"", "请输入开奖号码：7 个基本号，可另加 1 个特别号"},
        {" + ", "请输入开奖号码：7 个基本号，可另加 1 个特别号"},
        {"　，、", "请输入开奖号码：7 个基本号，可另加 1 个特别号"},
        {"1 2 3 4 5 6", "基本号应为 7 个，现有 6 个"},
        {"1 2 3 4 5 6 7 8 9", "基本号应为 7 个，现有 9 个"},
        {"1 2 3 4 5 6 + 7", "基本号应为 7 个，现有 6 个"},
        {"1 2 3 4 5 6 7 + 8 9", "“+”后应为 1 个特别号，现有 2 个"},
        {"1 2 3 4 5 6 7 +", "“+”后应为 1 个特别号，现有 0 个"},
        {"1 2 3 + 4 5 6 + 7", "只能有一个“+”，特别号写在它后面"},
        {"1 2 3 4 5 6 7 + 8 特别号 9", "只能有一个“+”，特别号写在它后面"},
        {"1 2 3 4 5 6 41", "号码 41 不在 1 到 40 之间"},
        {"1 2 3 4 5 6 ４１", "号码 ４１ 不在 1 到 40 之间"},
        {"0 2 3 4 5 6 7", "号码 0 不在 1 到 40 之间"},
        {"99999999999 2 3 4 5 6 7", "号码 99999999999 不在 1 到 40 之间"},
        {"1 2 3 4 5 6 7 + 00", "号码 00 不在 1 到 40 之间"},
        {"1 2 3 4 5 6 06", "基本号 06 重复"},
        {"1 2 3 4 5 6 ０６", "基本号 06 重复"},
        {"1 2 3 4 5 6 7 + 7", "特别号 07 与基本号重复"},
        {"1 2 3 4 5 6 7 3", "特别号 03 与基本号重复"},
        // A word that is no number is named, never read as the digits in it.
        {"03 07 12 18 2a 30 33", "“2a”不是号码"},
        {"03 07 12 18 ２ａ 30 33 + 09", "“２ａ”不是号码"},
        {"03-07-12-18-25-30-33", "“03-07-12-18-25-30-33”不是号码"},
        {"03 07 12 18 25 30 33 + 9.", "“9.”不是号码"},
        {"-3 7 12 18 25 30 33", "“-3”不是号码"},
        {"三 7 12 18 25 30 33", "“三”不是号码"},
        {"03 07 12 18 25 30 33 特别号码 09", "“码”不是号码"},
        {"03 07 12 开奖号码：18 25 30 33", "“开奖号码：”不是号码"}, // a label only in front
        {"03:07 12 18 25 30 33", "“03:”不是号码"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Message(QString::fromUtf8(c.text)).toStdString(), c.message) << c.text;
}

TEST(DrawCheck, ReadsBetLinesWithTheDrawsSeparators)
{
    const TBet oneToSeven = Bet({1, 2, 3, 4, 5, 6, 7});
    const struct
    {
        const char *line;
        std::optional<TBet> bet;
        const char *reason;
    } cases[] = {
        {" 01  02  03  04  05  06  07 ", oneToSeven, ""},
        {"1,2,3,4,5,6,9", Bet({1, 2, 3, 4, 5, 6, 9}), ""},
        {"01，02，03，04，05，06，07", oneToSeven, ""},
        {"01、02、03、04、05、06、07", oneToSeven, ""},
        {"07\t06\t05\t04\t03\t02\t01", oneToSeven, ""},
        {"０１　０２　０３ 04,05，06、07", oneToSeven, ""},
        // The count is of what the line holds, whatever the separators.
        {"1,2,3", std::nullopt, "应为 7 个号码，实有 3 个"},
        {"01、02、03、04、05、06", std::nullopt, "应为 7 个号码，实有 6 个"},
        {"1,2,3,4,5,6,7,8", std::nullopt, "应为 7 个号码，实有 8 个"},
        {"1;2;3;4;5;6;7", std::nullopt, "“1;2;3;4;5;6;7”不是号码"},
        {"01 02 03 04 05 06 07 + 08", std::nullopt, "“+”不是号码"},
        {"01 02 03 04 05 06 x7", std::nullopt, "“x7”不是号码"},
        {"01 02 03 04 05 06 41", std::nullopt, "号码 41 不在 1 到 40 之间"},
        {"01 02 03 04 05 06 ０６", std::nullopt, "号码 06 重复"},
    };
    for (const auto &c : cases) {
        QString reason;
        EXPECT_EQ(ParseBetLine(QString::fromUtf8(c.line), reason), c.bet) << c.line;
        EXPECT_EQ(reason.toStdString(), c.reason) << c.line;
    }
}

TEST(DrawCheck, ReadsBetFilesAndReportsBadLinesByNumber)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QVector<TBet> bets;
        const char *rejected;
    } cases[] = {
        {"saved format", " 03  07  09  12  18  25  30 \r\n 07  09  14  18  21  25  30 \r\n",
         {Bet({3, 7, 9, 12, 18, 25, 30}), Bet({7, 9, 14, 18, 21, 25, 30})}, ""},
        {"LF, other spacing, any order", "3 7 9 12 18 25 30\n\t30  25 21 18\t14 09 07  \n\n",
         {Bet({3, 7, 9, 12, 18, 25, 30}), Bet({7, 9, 14, 18, 21, 25, 30})}, ""},
        {"empty file", "", {}, ""},
        {"bad lines skipped",
         "01 02 03 04 05 06\r\n01 02 03 04 05 06 41\r\n01 02 03 04 05 06 06\r\n01 02 03 04 05 06 x7\r\n"
         "01 02 03 04 05 06 07\r\n \t\r\n01,02,03,04,05,06,07\r\n01 02 03 04 05 06 07 08\r\n",
         {Bet({1, 2, 3, 4, 5, 6, 7}), Bet({1, 2, 3, 4, 5, 6, 7})},
         "第 1 行：应为 7 个号码，实有 6 个，已跳过\n"
         "第 2 行：号码 41 不在 1 到 40 之间，已跳过\n"
         "第 3 行：号码 06 重复，已跳过\n"
         "第 4 行：“x7”不是号码，已跳过\n"
         "第 8 行：应为 7 个号码，实有 8 个，已跳过\n"},
        {"code page 936 text", EncodeCp936(QStringLiteral("投注 号码\r\n０１，０２，０３，０４，０５，０６，０７\r\n　\r\n")),
         {Bet({1, 2, 3, 4, 5, 6, 7})}, "第 1 行：“投注”不是号码，已跳过\n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("bets.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const BetLines read = LoadBetFile(path);
        EXPECT_EQ(read.Bets, c.bets) << c.name;
        EXPECT_EQ(FormatRejectedLines(read.Rejected), QString::fromUtf8(c.rejected)) << c.name;
    }
}

TEST(DrawCheck, RefusesFilesAbove16MegabytesAndMissingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(" 01  02  03  04  05  06  07 \r\n");
    ASSERT_TRUE(file.resize(MaxBetFileBytes)); // sparse: the rest reads as NUL, which ends the text
    file.close();
    EXPECT_EQ(LoadBetFile(path).Bets.size(), 1);

    ASSERT_TRUE(QFile::resize(path, MaxBetFileBytes + 1));
    try {
        LoadBetFile(path);
        FAIL() << "a file above 16 MB was read";
    } catch (const AppError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("文件“big.txt”大于 16 MB，不是投注文件"));
    }
}

TEST(DrawCheck, NamesWhatIsNoBetFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString folder = dir.filePath(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Paths are named as the system writes them.
    struct Case
    {
        QString path;
        QString message;
    };
    std::vector<Case> cases = {
        {missing, QStringLiteral("找不到文件“%1”").arg(QDir::toNativeSeparators(missing))},
        {folder, QStringLiteral("“%1”不是文件").arg(QDir::toNativeSeparators(folder))},
    };
#ifdef Q_OS_UNIX
    // A pipe nobody writes to: opening it for reading would wait for ever.
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString dangling = dir.filePath(QStringLiteral("dangling.txt"));
    ASSERT_TRUE(QFile::link(missing, dangling));
    cases.push_back({dangling, QStringLiteral("找不到文件“%1”").arg(QDir::toNativeSeparators(dangling))});
    cases.push_back({pipe, QStringLiteral("“%1”不是文件").arg(QDir::toNativeSeparators(pipe))});
    cases.push_back({QStringLiteral("/dev/zero"), QStringLiteral("“/dev/zero”不是文件")});
#endif
    for (const auto &c : cases) {
        try {
            LoadBetFile(c.path);
            ADD_FAILURE() << qPrintable(c.path) << " was read";
        } catch (const AppError &error) {
            EXPECT_EQ(error.message().toStdString(), c.message.toStdString());
        }
    }
}
