// The checker reads the history files of the modem and TCP/IP pages with the game's reader.
#include "data/HistoryFile.h"
#include "support/TestEnv.h"
#include "tools/content/Content.h"

#include <gtest/gtest.h>

namespace {

TEST(HistoryCheck, ASoundHistoryPassesAndADamagedOneIsNamedWithTheReason)
{
    test::ScratchDir dir;
    // The file is written by the game's own SaveHistoryFile, so the passing case also ties writer
    // and checker to one format.
    ASSERT_EQ(SaveHistoryFile(dir.File("modem.cfg"), {"5551234", "0199"}), 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CheckFiles({dir.File("modem.cfg")}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The entries are expected in saved order and as text, so the leading zero of 0199 must
    // survive.
    EXPECT_NE(out.find("modem.cfg: history file, 2 entries\n  \"5551234\"\n  \"0199\"\n"), std::string::npos)
        << out;

    // Both bytes set make a signed 16-bit count of -1, the number the message must quote.
    dir.Write("tcpip.cfg", std::vector<uint8_t>{0xFF, 0xFF});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CheckFiles({dir.File("tcpip.cfg")}), 1);
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("tcpip.cfg: a negative entry count (-1)"), std::string::npos) << error;
}

} // namespace
