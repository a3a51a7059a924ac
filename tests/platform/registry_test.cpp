/*
 * Tests registry calls that keep their values in a text file. A handle opens or creates the one
 * key used here, values are set and read by type, and closing a written handle saves the file,
 * with a lock file beside it. The later tests edit that file and its lock directly, or kill a
 * process in the middle of writing, to check what the next open makes of it. The
 * SandboxEnvironment comes first in each test, before the first registry call.
 */
#include "platform/registry.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using helmo_test::SandboxEnvironment;

// Creates the key or opens the existing one. A failure is recorded but does not stop the test, and
// the caller closes the handle.
HKEY OpenHelmo(REGSAM sam)
{
    HKEY h = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr,
                             &h, nullptr),
              ERROR_SUCCESS);
    return h;
}

// A failed ASSERT leaves only this helper, not the test that called it.
void WriteDword(HKEY h, const char* name, DWORD v)
{
    ASSERT_EQ(RegSetValueEx(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
}

TEST(Registry, OpenFailsUntilCreatedThenKeepsTypedValues)
{
    SandboxEnvironment env;
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
    // Opening never creates, and a key of another name is not found either.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);

    h = OpenHelmo(KEY_ALL_ACCESS);
    WriteDword(h, "Language Select", 2);
    // The name contains a slash and the value is negative: -10000 is stored as 4294957296, and the
    // cast back to int below restores it.
    WriteDword(h, "Top/Margin", static_cast<DWORD>(-10000));
    const BYTE block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(RegSetValueEx(h, "Ink Consumption C", 0, REG_BINARY, block, 8), ERROR_SUCCESS);
    // One letter and 127 zero bytes. The value keeps the length it was given, so the query below
    // reports 128 and not the length of the text.
    unsigned char sz[128] = {};
    sz[0] = 'S';
    ASSERT_EQ(RegSetValueEx(h, "Printer Serial No", 0, REG_SZ, sz, 128), ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(h), ERROR_SUCCESS);

    // Read through a new handle, so the values must have outlived the close.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD v = 0;
    EXPECT_TRUE(platform::RegistryReadDword(h, "Language Select", v));
    EXPECT_EQ(v, 2u);
    EXPECT_TRUE(platform::RegistryReadDword(h, "Top/Margin", v));
    EXPECT_EQ(static_cast<int>(v), -10000);
    EXPECT_FALSE(platform::RegistryReadDword(h, "Missing", v));
    // A value of another type reads as missing.
    EXPECT_FALSE(platform::RegistryReadDword(h, "Ink Consumption C", v));
    // A type mismatch gives -1, which cannot be mistaken for a length.
    EXPECT_EQ(platform::RegistryReadBinary(h, "Language Select", &v, 4), -1);

    DWORD type = 0;
    BYTE out[256];
    DWORD size = sizeof out;
    ASSERT_EQ(RegQueryValueEx(h, "Printer Serial No", nullptr, &type, out, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(out[0], 'S');
    // Writing through a read-only handle is refused.
    EXPECT_EQ(RegSetValueEx(h, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_ACCESS_DENIED);
    RegCloseKey(h);
}

TEST(Registry, ShortBinaryBlockFillsOnlyItsLength)
{
    SandboxEnvironment env;
    HKEY h = OpenHelmo(KEY_ALL_ACCESS);
    const BYTE four[4] = {9, 9, 9, 9};
    RegSetValueEx(h, "Calibration Table Value", 0, REG_BINARY, four, 4);
    std::array<BYTE, 256> table;
    // The pattern shows where the copy ends: index 3 is the last byte written, index 4 still holds
    // 0x55.
    table.fill(0x55);
    EXPECT_EQ(platform::RegistryReadBinary(h, "Calibration Table Value", table.data(), 256), 4);
    EXPECT_EQ(table[3], 9);
    EXPECT_EQ(table[4], 0x55);
    // A longer value fills the buffer and reports more data.
    DWORD size = 2;
    BYTE two[2];
    EXPECT_EQ(RegQueryValueEx(h, "Calibration Table Value", nullptr, nullptr, two, &size), ERROR_MORE_DATA);
    // On ERROR_MORE_DATA the size is the full length, 4, not the 2 bytes that fitted, so a caller
    // can learn how large a buffer it needs.
    EXPECT_EQ(size, 4u);
    RegCloseKey(h);
}

TEST(Registry, GarbledValueReadsAsMissing)
{
    SandboxEnvironment env;
    // Creates the key first, so that the open below fails or succeeds on the garbled content
    // alone.
    RegCloseKey(OpenHelmo(KEY_ALL_ACCESS));
    // The first value has digits that are not hex, the second no type prefix, the third one hex
    // digit where a byte takes two. None of them may keep the key from opening.
    std::ofstream(platform::RegistryFilePath()) << "[General]\nA=dword:zz\nB=12\nC=hex:0\n";
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD v;
    BYTE b[4];
    EXPECT_FALSE(platform::RegistryReadDword(h, "A", v));
    EXPECT_FALSE(platform::RegistryReadDword(h, "B", v));
    EXPECT_EQ(platform::RegistryReadBinary(h, "C", b, 4), -1);
    RegCloseKey(h);
}

TEST(Registry, AKilledWriterLeavesACompleteFile)
{
    SandboxEnvironment env;
    constexpr int kValues = 240;
    {
        // Round 0: a complete file exists before the child starts, so even a child killed before
        // its first save leaves values that agree.
        HKEY h = OpenHelmo(KEY_ALL_ACCESS);
        for (int i = 0; i < kValues; ++i)
            WriteDword(h, ("Value " + std::to_string(i)).c_str(), 0);
        RegCloseKey(h);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Rewrites every value with the round number, as fast as it can, until killed.
        for (DWORD round = 1;; ++round) {
            // The child runs no assertions and never leaves the loop, so it cannot return into the
            // test runner.
            HKEY h = nullptr;
            RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_WRITE, &h);
            for (int i = 0; i < kValues; ++i)
                RegSetValueEx(h, ("Value " + std::to_string(i)).c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&round), 4);
            RegCloseKey(h);
        }
    }
    usleep(300000);
    // SIGKILL cannot be caught, so the child gets no chance to finish a save or clean up. The wait
    // below ensures it is gone before the file is read.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &h), ERROR_SUCCESS);
    // Which round was saved last depends on timing. The first value tells it, and the others must
    // agree, as a handle's values are saved together or not at all.
    DWORD first = 0;
    ASSERT_TRUE(platform::RegistryReadDword(h, "Value 0", first));
    for (int i = 1; i < kValues; ++i) {
        DWORD v = 0;
        ASSERT_TRUE(platform::RegistryReadDword(h, ("Value " + std::to_string(i)).c_str(), v)) << i;
        EXPECT_EQ(v, first) << "value " << i << " from another round";
    }
    RegCloseKey(h);
}

TEST(Registry, ALockLeftByAKilledConsoleIsLetGoAtOnceAndALiveOneIsKept)
{
    SandboxEnvironment env;
    {
        HKEY h = OpenHelmo(KEY_ALL_ACCESS);
        WriteDword(h, "Model Name", 5);
        RegCloseKey(h);
    }
    const std::string lock = platform::RegistryFilePath() + ".lock";
    // Empty, as a kill between its creation and its first line leaves it; then with a pid
    // that no longer runs.
    for (const std::string& content : {std::string(), std::string("999999999\nhelmo\nhost\n")}) {
        std::ofstream(lock, std::ios::trunc) << content;
        HKEY h = OpenHelmo(KEY_ALL_ACCESS);
        // Opening the key already clears the stale lock; the write and the close after it must
        // then succeed without waiting for anyone.
        EXPECT_FALSE(std::filesystem::exists(lock)) << "the stale lock still holds the save: " << content;
        WriteDword(h, "Model Name", 11);
        EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);
    }
    // The lock of a process that runs (this one) is its own business.
    std::ofstream(lock, std::ios::trunc) << getpid() << "\nhelmo\n\n";
    HKEY h = nullptr;
    // A live lock does not stop a reader: the key opens, the lock stays, and the 11 saved in the
    // loop is read.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kHelmoRegistryKey, 0, KEY_READ, &h), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(lock));
    DWORD v = 0;
    EXPECT_TRUE(platform::RegistryReadDword(h, "Model Name", v));
    EXPECT_EQ(v, 11u);
    RegCloseKey(h);
    // Removed by hand, because the process it names is this one and still runs.
    std::filesystem::remove(lock);
}

} // namespace
