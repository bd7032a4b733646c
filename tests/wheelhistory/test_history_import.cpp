/*
 * Tests for reading draw records from text. ParseHistoryLine turns one line into a HistoryDraw or
 * fills in a reason. HistoryTextLines and ReadHistoryLines turn a file's bytes into lines and
 * collect the draws and the numbered rejects. LoadHistoryFile refuses files that are too big or
 * are not files. MergeDraws and SortDraws fold imported draws into a history in place. SaveHistory
 * and LoadStoredHistory write that history and read it back. The expected strings are the exact
 * Chinese messages the player sees, so any change of wording in those functions must be matched
 * here.
 */
#include "platform/AppError.h"
#include "platform/Cp936.h"
#include "wheel/history/HistoryImport.h"
#include "wheel/history/HistoryLine.h"
#include "wheel/history/HistoryMerge.h"
#include "wheel/history/HistoryStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace quorbel;

namespace {

// A special of 0 stands for a draw without a special number, as the tabs_and_weekday case also
// expects when none is written.
HistoryDraw Draw(const char *issue, QDate date, SevenNumbers numbers, int special = 0)
{
    return HistoryDraw{QString::fromLatin1(issue), date, numbers, special};
}

// Every accepted line in HistoryLineReads must give these numbers in ascending order. numbers_only
// writes them from 33 down, so the parser must return them sorted.
const SevenNumbers kNumbers{3, 7, 12, 18, 25, 30, 33};

// Turns a parse into one string: "<accepted>" when the line parses, otherwise the reason written.
// A bad line that is wrongly accepted then shows as a mismatch, not as an empty reason.
QString Reason(const QString &line)
{
    QString reason;
    if (ParseHistoryLine(line, reason))
        return QStringLiteral("<accepted>");
    return reason;
}

} // namespace

// name becomes the test's name through the generator at the end of the instantiation, so it must
// stay a valid gtest name. An empty issue or a null QDate means the line carries no issue or no
// date.
struct LineCase
{
    const char *name;
    const char *line;
    const char *issue;
    QDate date;
    int special;
};

class HistoryLineReads : public testing::TestWithParam<LineCase>
{
};

// The ways records write one draw: every one gives 03 07 12 18 25 30 33.
TEST_P(HistoryLineReads, TheIssueTheDateAndTheNumbers)
{
    const LineCase &c = GetParam();
    QString reason;
    const std::optional<HistoryDraw> draw = ParseHistoryLine(QString::fromUtf8(c.line), reason);
    // The reason is printed only when the parser refuses a line that should have been accepted.
    ASSERT_TRUE(draw) << qPrintable(reason);
    EXPECT_EQ(draw->issue, QString::fromUtf8(c.issue));
    EXPECT_EQ(draw->date, c.date);
    EXPECT_EQ(draw->numbers, kNumbers);
    EXPECT_EQ(draw->special, c.special);
}

// The cases cover spaces, commas, tabs, 、 and full-width spaces as separators. The special number
// is marked by +, ＋, | or 特别号：, or comes as an eighth number. Dates come as -, /, . and 年月日 forms,
// as eight digits, or with a weekday in brackets.
INSTANTIATE_TEST_SUITE_P(
    Records, HistoryLineReads,
    testing::Values(
        LineCase{"plus", "2024001 2024-01-02 03 07 12 18 25 30 33 + 09", "2024001", QDate(2024, 1, 2), 9},
        LineCase{"full_width_plus", "2024001 2024/1/2 03 07 12 18 25 30 33＋09", "2024001", QDate(2024, 1, 2), 9},
        LineCase{"eighth_number", "2024001,2024.01.02,3,7,12,18,25,30,33,9", "2024001", QDate(2024, 1, 2), 9},
        LineCase{"csv_quoted", "\"第2024001期\",\"2024年1月2日\",\"03\",\"07\",\"12\",\"18\",\"25\",\"30\",\"33\",\"09\"",
                 "2024001", QDate(2024, 1, 2), 9},
        LineCase{"tabs_and_weekday", "2024001\t2024-01-02(二)\t03\t07\t12\t18\t25\t30\t33", "2024001",
                 QDate(2024, 1, 2), 0},
        LineCase{"eight_digit_date", "2024001 20240102 03 07 12 18 25 30 33|09", "2024001", QDate(2024, 1, 2), 9},
        LineCase{"full_width_digits", "２０２４００１　０３　０７　１２　１８　２５　３０　３３", "2024001", QDate(), 0},
        LineCase{"numbers_only", "33 30 25 18 12 07 03 + 09", "", QDate(), 9},
        LineCase{"special_word", "2024001 03、07、12、18、25、30、33 特别号：09", "2024001", QDate(), 9}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

// Bad lines, each with the reason the player reads.
TEST(HistoryLine, NamesWhatIsWrong)
{
    // The two header rows end with different reasons, so a header is not refused with one fixed
    // message.
    const struct
    {
        const char *line;
        const char *reason;
    } cases[] = {
        {"2024001 2024-01-02 03 07 12 18 25 30", "基本号应为 7 个，现有 6 个"},
        {"2024001 03 07 12 18 25 30 41", "号码 41 不在 1 到 40 之间"},
        {"2024001 03 07 12 18 25 30 30", "基本号 30 重复"},
        {"2024001 03 07 12 18 25 30 33 + 07", "特别号 07 与基本号重复"},
        {"2024001 2024-02-30 03 07 12 18 25 30 33", "日期“2024-02-30”不存在"},
        {"2024001 03 07 12 18 25 3O 33", "“3O”不是号码"},
        {"期号,日期,号码1,号码2", "“号码1”不是号码"},
        {"期号 日期 开奖号码", "没有开奖号码"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Reason(QString::fromUtf8(c.line)), QString::fromUtf8(c.reason)) << c.line;
}

// FormatHistoryLine writes the issue, an ISO date, two-digit numbers and " + " before the special
// number. Parsing that text must give an equal draw back, which is what lets a saved history be
// loaded again.
TEST(HistoryLine, WritesWhatItReadsBack)
{
    const HistoryDraw draw = Draw("2024001", QDate(2024, 1, 2), kNumbers, 9);
    EXPECT_EQ(FormatHistoryLine(draw), QStringLiteral("2024001 2024-01-02 03 07 12 18 25 30 33 + 09"));
    QString reason;
    EXPECT_EQ(ParseHistoryLine(FormatHistoryLine(draw), reason), draw);
}

// A file of five lines: blank lines are passed over, bad ones named by their number.
TEST(HistoryImport, SkipsBadLinesByNumber)
{
    // Line numbers count every line, blank ones included. The blank second line is passed over
    // silently but still counted, so the short line is 3 and "x" is 5. Both \r\n and \n end a
    // line.
    const QStringList lines = HistoryTextLines(
        QByteArray("2024001 03 07 12 18 25 30 33 + 09\r\n\r\n2024002 01 02 03\r\n2024003 01 02 03 04 05 06 07\n"
                   "x\n"));
    const ImportedDraws imported = ReadHistoryLines(lines);
    ASSERT_EQ(imported.draws.size(), 2);
    EXPECT_EQ(imported.draws[0].issue, QStringLiteral("2024001"));
    EXPECT_EQ(imported.draws[1].issue, QStringLiteral("2024003"));
    ASSERT_EQ(imported.rejected.size(), 2);
    EXPECT_EQ(imported.rejected[0].lineNumber, 3);
    EXPECT_EQ(imported.rejected[1].lineNumber, 5);
    // Each reject is formatted on its own line with its number, its reason and 已跳过, and ends in a
    // newline.
    EXPECT_EQ(FormatRejectedHistoryLines(imported.rejected),
              QStringLiteral("第 3 行：基本号应为 7 个，现有 3 个，已跳过\n第 5 行：没有开奖号码，已跳过\n"));
}

// The same record in the encodings and line ends players' files come in.
TEST(HistoryImport, ReadsUtf8WithAndWithoutMarkAndCodePage936)
{
    const QString text = QStringLiteral("第2024001期 2024年1月2日 03 07 12 18 25 30 33\r\n第2024002期 2024年1月4日 01 02 03 04 05 06 07\n");
    // The second copy starts with the UTF-8 byte order mark, and the third is the same text in
    // code page 936. The reader must tell these apart from the bytes alone and give the same two
    // draws each time.
    const QByteArray encodings[] = {text.toUtf8(), QByteArray("\xEF\xBB\xBF") + text.toUtf8(), EncodeCp936(text)};
    for (const QByteArray &bytes : encodings) {
        const ImportedDraws imported = ReadHistoryLines(HistoryTextLines(bytes));
        // left(16) of the hex shows the first 8 bytes, which tell which of the three encodings
        // failed.
        ASSERT_EQ(imported.draws.size(), 2) << bytes.toHex().left(16).constData();
        EXPECT_TRUE(imported.rejected.isEmpty());
        EXPECT_EQ(imported.draws[1].date, QDate(2024, 1, 4));
    }
}

TEST(HistoryImport, RefusesAFileOver16MegabytesAndAMissingOne)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over kMaxHistoryFileBytes is enough to be refused. resize sets the size without the
    // test writing the data itself.
    ASSERT_TRUE(file.resize(kMaxHistoryFileBytes + 1));
    file.close();
    // Returns the AppError message, or "<read>" when LoadHistoryFile throws nothing, so each call
    // shows which refusal happened.
    auto message = [](const QString &path) {
        try {
            LoadHistoryFile(path);
        } catch (const AppError &error) {
            return error.message();
        }
        return QStringLiteral("<read>");
    };
    EXPECT_EQ(message(big), QStringLiteral("文件“big.txt”大于 16 MB，不是开奖记录"));
    EXPECT_TRUE(message(dir.filePath(QStringLiteral("none.txt"))).startsWith(QStringLiteral("找不到文件")));
    // A folder exists but is not a file. This message quotes the whole path with native
    // separators, while the size message above quotes only the file name.
    EXPECT_EQ(message(dir.path()), QStringLiteral("“%1”不是文件").arg(QDir::toNativeSeparators(dir.path())));
}

// Merging by hand: the history holds 2 and 4; the import brings 3, 2 again, 4 with other
// numbers and 1 with its special number.
TEST(HistoryMerge, AddsNewDrawsOnceKeepsTheOldOnConflictAndSorts)
{
    const SevenNumbers other{1, 2, 3, 4, 5, 6, 7};
    DrawHistory history{Draw("2024002", {}, kNumbers, 9), Draw("2024004", {}, kNumbers)};
    const DrawHistory imported{Draw("2024003", {}, other), Draw("2024002", {}, kNumbers, 9),
                               Draw("2024004", {}, other), Draw("2024001", {}, other, 9)};
    // Traced: 2024003 and 2024001 are new (added 2), and 2024002 is identical (duplicates 1).
    // 2024004 has other numbers, giving one conflict and keeping the stored kNumbers.
    const MergeReport report = MergeDraws(history, imported);
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.duplicates, 1);
    ASSERT_EQ(report.conflicts.size(), 1);
    // A conflict's text starts with the imported draw in FormatHistoryLine form, followed by the
    // stored draw it clashes with.
    EXPECT_TRUE(report.conflicts[0].startsWith(QStringLiteral("2024004 01 02 03 04 05 06 07 与已有的 2024004 03")));
    QStringList order;
    for (const HistoryDraw &draw : history)
        order << draw.issue;
    EXPECT_EQ(order, (QStringList{"2024001", "2024002", "2024003", "2024004"}));
    EXPECT_EQ(history[3].numbers, kNumbers);
}

// Without issue numbers a draw is known by its date and numbers, and a record with the
// special number fills in one without it.
TEST(HistoryMerge, KnowsDrawsWithoutIssueByDateAndNumbers)
{
    DrawHistory history{Draw("", QDate(2024, 1, 4), kNumbers)};
    const DrawHistory imported{Draw("", QDate(2024, 1, 4), kNumbers, 9), Draw("", QDate(2024, 1, 2), kNumbers),
                               Draw("", QDate(2024, 1, 2), kNumbers)};
    // Traced: the stored 2024-01-04 draw matches the first import and takes its special 9
    // (duplicate 1). The first 2024-01-02 draw is new (added 1). Its repeat within the same import
    // counts as a duplicate (duplicates 2).
    const MergeReport report = MergeDraws(history, imported);
    EXPECT_EQ(report.added, 1);
    EXPECT_EQ(report.duplicates, 2);
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].date, QDate(2024, 1, 2)); // sorted by date
    EXPECT_EQ(history[1].special, 9);
}

TEST(HistoryMerge, SortsIssueNumbersAsNumbers)
{
    // Issues compare by value, so "0998" < "999" < "1000". Text order would put "1000" before
    // "999".
    DrawHistory history{Draw("1000", {}, kNumbers), Draw("999", {}, kNumbers), Draw("0998", {}, kNumbers)};
    SortDraws(history);
    EXPECT_EQ(history[0].issue, QStringLiteral("0998"));
    EXPECT_EQ(history[2].issue, QStringLiteral("1000"));
}

TEST(HistoryStore, SavesAndLoadsTheHistoryCreatingItsFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quorbel/history.txt"));
    // A missing file, even in a folder that does not exist yet, loads as an empty history rather
    // than an error. SaveHistory must then create the Quorbel folder.
    EXPECT_TRUE(LoadStoredHistory(path).draws.isEmpty()); // not there yet
    const DrawHistory history{Draw("2024001", QDate(2024, 1, 2), kNumbers, 9), Draw("2024002", {}, kNumbers)};
    SaveHistory(path, history);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One FormatHistoryLine per draw, each ending in \r\n. A draw without a date or special number
    // leaves both out.
    EXPECT_EQ(file.readAll(), QByteArray("2024001 2024-01-02 03 07 12 18 25 30 33 + 09\r\n"
                                         "2024002 03 07 12 18 25 30 33\r\n"));
    const ImportedDraws loaded = LoadStoredHistory(path);
    EXPECT_EQ(loaded.draws, history);
    EXPECT_TRUE(loaded.rejected.isEmpty());
}

TEST(HistoryStore, LivesBesideTheSettingsStore)
{
    // The expected ending uses forward slashes, so DefaultHistoryPath returns Qt separators, not
    // native ones.
    EXPECT_TRUE(DefaultHistoryPath().endsWith(QStringLiteral("/Quorbel/history.txt"))) << qPrintable(DefaultHistoryPath());
}
