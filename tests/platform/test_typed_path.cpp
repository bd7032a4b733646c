#include "platform/TypedPath.h"

#include <gtest/gtest.h>

using namespace quorbel;

TEST(TypedPath, TakesThePathOutOfWhatWasPasted)
{
    const struct
    {
        const char *typed;
        const char *path;
    } cases[] = {
        {"/home/player/bets.txt", "/home/player/bets.txt"},
        {"  /home/player/bets.txt \t", "/home/player/bets.txt"},
        {"\"/home/player/my bets.txt\"", "/home/player/my bets.txt"},
        {"'/home/player/bets.txt'", "/home/player/bets.txt"},
        {"“/home/player/投注.txt”", "/home/player/投注.txt"},
        {"file:///home/player/my%20bets.txt", "/home/player/my bets.txt"},
        {"FILE:///tmp/a.txt", "/tmp/a.txt"},
        {"bets.txt", "bets.txt"},
        {"\"bets.txt", "\"bets.txt"}, // one quote is part of the name
        {"  ", ""},
        {"\"\"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedFilePath(QString::fromUtf8(c.typed)).toStdString(), c.path) << c.typed;
}
