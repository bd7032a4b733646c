#include "ads/ADPicPath.h"
#include "ads/ADServer.h"
#include "ads/ADThread.h"
#include "platform/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

using namespace quorbel;

namespace {

void WriteFile(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// --- Picture names and addresses -------------------------------------------------------

TEST(PicFileName, OnlyBareNamesPass)
{
    for (const char *name : {"a.gif", "banner 1.JPG", ".hidden.png", "...", "a..b.gif", "广告.gif"})
        EXPECT_TRUE(IsBarePicFileName(QString::fromUtf8(name))) << name;
    for (const char *name : {"", ".", "..", "../a.gif", "/etc/passwd", "sub/a.gif", "a/", "..\\a.gif",
                             "C:\\a.gif", "a\\b"})
        EXPECT_FALSE(IsBarePicFileName(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(IsBarePicFileName(QString::fromUtf8("a.gif\0.txt", 10)));
}

TEST(ADAddress, OnlyHttpAndHttpsAreFetched)
{
    for (const char *url : {"http://127.0.0.1:8765/a.gif", "https://ads.example/a", "HTTP://A/"})
        EXPECT_TRUE(IsHttpURL(QString::fromUtf8(url))) << url;
    for (const char *url : {"", "file:///etc/passwd", "ftp://a/b", "gopher://a", "//a/b", "a.gif", " http://a/",
                            "httpx://a", "http:/a"})
        EXPECT_FALSE(IsHttpURL(QString::fromUtf8(url))) << url;
}

TEST(ADAddress, ListAddressFromEnvironmentOrBuildDefault)
{
    const QByteArray saved = qgetenv("QUORBEL_AD_SERVER");
    qputenv("QUORBEL_AD_SERVER", "http://127.0.0.1:8765");
    EXPECT_EQ(ADListURL(), QStringLiteral("http://127.0.0.1:8765/AD/AD002.txt"));
    qputenv("QUORBEL_AD_SERVER", "http://127.0.0.1:8765/");
    EXPECT_EQ(ADListURL(), QStringLiteral("http://127.0.0.1:8765/AD/AD002.txt"));
    qunsetenv("QUORBEL_AD_SERVER");
    EXPECT_EQ(ADListURL(), QStringLiteral(QUORBEL_AD_SERVER_DEFAULT "/AD/AD002.txt"));
    qputenv("QUORBEL_AD_SERVER", "");
    EXPECT_EQ(ADListURL(), QStringLiteral(QUORBEL_AD_SERVER_DEFAULT "/AD/AD002.txt"));
    qputenv("QUORBEL_AD_SERVER", saved);
}

// --- ClearFolder -------------------------------------------------------------------------

TEST(ClearFolder, DeletesRegularFilesAndLeavesEverythingElse)
{
    QTemporaryDir root;
    const QString sup = root.filePath(QStringLiteral("Sup/"));
    const QString outside = root.filePath(QStringLiteral("outside/"));
    ASSERT_TRUE(QDir().mkpath(sup + QStringLiteral("sub")));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("folder")));
    WriteFile(sup + QStringLiteral("Ad.his"));
    WriteFile(sup + QStringLiteral("a.gif"));
    WriteFile(sup + QStringLiteral(".hidden"));
#ifdef Q_OS_UNIX // Windows names end in neither a blank nor a dot
    WriteFile(sup + QStringLiteral(" .."));
#endif
    WriteFile(sup + QStringLiteral("sub/kept.gif"));
    WriteFile(outside + QStringLiteral("target.txt"), "precious");
#ifdef Q_OS_UNIX
    ASSERT_EQ(::mkfifo(QFile::encodeName(sup + QStringLiteral("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("target.txt"), sup + QStringLiteral("link-to-file")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("folder"), sup + QStringLiteral("link-to-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("nowhere"), sup + QStringLiteral("dangling")));
    const QStringList kept{QStringLiteral("pipe"), QStringLiteral("sub")};
#else
    const QStringList kept{QStringLiteral("sub")};
#endif

    ClearFolder(sup);

    QStringList left = QDir(sup).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(QFileInfo::exists(sup + QStringLiteral("sub/kept.gif")));
    EXPECT_EQ(ReadFile(outside + QStringLiteral("target.txt")), QByteArray("precious"));
    EXPECT_TRUE(QFileInfo(outside + QStringLiteral("folder")).isDir());
}

TEST(ClearFolder, AcceptsFolderWithoutTrailingSlashAndMissingFolder)
{
    QTemporaryDir root;
    WriteFile(root.filePath(QStringLiteral("a.gif")));
    ClearFolder(root.path());
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("a.gif"))));
    ClearFolder(root.filePath(QStringLiteral("missing/")));
}

TEST(ClearFolder, KeepsTheFileOfADownloadStillRunning)
{
    QTemporaryDir root;
    const QString sup = root.filePath(QStringLiteral("Sup/"));
    ASSERT_TRUE(QDir().mkpath(sup));
    WriteFile(sup + QStringLiteral(".~part-Left01"), "cut off");
    ReplacingFile running(QFile::encodeName(sup).toStdString());
    ASSERT_TRUE(running.write("abc", 3));

    ClearFolder(sup);

    // Only the running download's file is left, and it still lands.
    EXPECT_EQ(QDir(sup).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 1);
    ASSERT_TRUE(running.commit(QFile::encodeName(sup + QStringLiteral("a.gif")).toStdString()));
    EXPECT_EQ(ReadFile(sup + QStringLiteral("a.gif")), QByteArray("abc"));
}

TEST(DownloadLeftovers, OnlyAbandonedTemporaryFilesOfOurOwnGo)
{
    QTemporaryDir root;
    const QString sup = root.filePath(QStringLiteral("Sup/"));
    const QString outside = root.filePath(QStringLiteral("outside/"));
    ASSERT_TRUE(QDir().mkpath(sup + QStringLiteral(".~part-Fold01")));
    ASSERT_TRUE(QDir().mkpath(outside));
    WriteFile(outside + QStringLiteral(".~part-Targ01"), "precious");
    for (const char *name : {".~part-abc123", ".~part-ABCdef", ".~part-abc12", ".~part-abc1234", ".~part-ab_123",
                             ".~part-ab.123", "~part-abc123", "a.gif"})
        WriteFile(sup + QString::fromLatin1(name));
#ifdef Q_OS_UNIX
    ASSERT_TRUE(QFile::link(outside + QStringLiteral(".~part-Targ01"), sup + QStringLiteral(".~part-Link01")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(sup + QStringLiteral(".~part-Fifo01")).constData(), 0600), 0);
#endif
    ReplacingFile running(QFile::encodeName(sup).toStdString());
    ASSERT_TRUE(running.write("abc", 3));
    const QStringList before = QDir(sup).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);

    RemoveDownloadLeftovers(sup);

    QStringList gone = before;
    for (const QString &name : QDir(sup).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        gone.removeAll(name);
    gone.sort();
    EXPECT_EQ(gone, (QStringList{QStringLiteral(".~part-ABCdef"), QStringLiteral(".~part-abc123")}));
    EXPECT_EQ(ReadFile(outside + QStringLiteral(".~part-Targ01")), QByteArray("precious"));
    EXPECT_TRUE(running.commit(QFile::encodeName(sup + QStringLiteral("a.gif")).toStdString()));
}

// --- ReplacingFile ----------------------------------------------------------------------

TEST(ReplacingFile, AppearsUnderItsNameOnlyWhenCommitted)
{
    QTemporaryDir root;
    const std::string folder = QFile::encodeName(root.path() + QLatin1Char('/')).toStdString();
    const QString target = root.filePath(QStringLiteral("a.gif"));
    {
        ReplacingFile file(folder);
        ASSERT_TRUE(file.isOpen());
        ASSERT_TRUE(file.write("abc", 3));
        EXPECT_FALSE(QFileInfo::exists(target));
        ASSERT_TRUE(file.commit(QFile::encodeName(target).toStdString()));
    }
    EXPECT_EQ(ReadFile(target), QByteArray("abc"));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ReplacingFile, AbandonedFileLeavesNothing)
{
    QTemporaryDir root;
    {
        ReplacingFile file(QFile::encodeName(root.path() + QLatin1Char('/')).toStdString());
        ASSERT_TRUE(file.write("abc", 3));
    }
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

#ifdef Q_OS_UNIX // links are a privilege on Windows
TEST(ReplacingFile, ReplacesALinkInsteadOfWritingThroughIt)
{
    QTemporaryDir root;
    const QString outside = root.filePath(QStringLiteral("outside.txt"));
    const QString link = root.filePath(QStringLiteral("Ad.his"));
    WriteFile(outside, "precious");
    ASSERT_TRUE(QFile::link(outside, link));
    ASSERT_TRUE(ReplacingFile::WriteWhole(QFile::encodeName(link).toStdString(), "new", 3));
    EXPECT_EQ(ReadFile(outside), QByteArray("precious"));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(link), QByteArray("new"));
}
#endif

TEST(ReplacingFile, CommitOntoAFolderFailsAndCleansUp)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("a.gif")));
    EXPECT_FALSE(ReplacingFile::WriteWhole(QFile::encodeName(root.filePath(QStringLiteral("a.gif"))).toStdString(),
                                           "x", 1));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("a.gif")});
}

TEST(ReplacingFile, MissingFolderCannotBeOpened)
{
    ReplacingFile file("/nonexistent-quorbel-folder/");
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit("/nonexistent-quorbel-folder/a"));
}
