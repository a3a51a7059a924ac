/*
 * Converts between a HistoryFields value and the 3416-byte image of one record, with each field at
 * a fixed offset. Writer and reader go through the same little-endian helpers, so the result
 * depends neither on the host's byte order nor on struct padding. Each of them states the offsets
 * for itself, so a field that moves must be changed in both. Bytes that belong to no field are
 * filled by the writer with a byte of the caller's choice and skipped by the reader.
 */
#pragma once
// Job history records written and read field by field at their offsets, without the
// console's own record code, so a test compares the console's file with the layout itself.

#include <bit>
#include <cstdint>
#include <string>

namespace helmo_test {

// The last field, inkUsed, ends at 3284 + 4 = 3288, so the final 128 bytes belong to no field.
inline constexpr std::size_t kHistoryRecordBytes = 3416;

struct HistoryFields {
    std::uint16_t startYear = 0;
    std::uint8_t startMonth = 0, startDay = 0, startHour = 0, startMinute = 0, startSecond = 0;
    std::uint16_t endYear = 0;
    std::uint8_t endMonth = 0, endDay = 0, endHour = 0, endMinute = 0, endSecond = 0;
    std::uint8_t days = 0;
    std::int32_t hours = 0, minutes = 0, seconds = 0;
    std::u16string path, name, memo;
    std::uint64_t fileSize = 0, creationTime = 0, lastWriteTime = 0;
    std::int32_t progress = 0, repeatMode = 0, mainCopies = 0, subCopies = 0, mainLength = 0, subLength = 0;
    double imageWidth = 0, specifiedWidth = 0, specifiedLength = 0;
    std::int32_t rightMargin = 0, direction = 0, printMode = 0, dotType = 0, colorBand = 0, colorBandPos = 0;
    std::uint32_t printedLength = 0, inkUsed = 0;
};

// Stores the low nBytes of v, lowest first: 0x07E8 in two bytes becomes E8 07. The bytes must
// exist already, since indexing does not grow the string.
inline void PutLE(std::string& b, std::size_t at, std::uint64_t v, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline std::uint64_t GetLE(const std::string& b, std::size_t at, int nBytes)
{
    std::uint64_t v = 0;
    // Goes from the highest byte down, so each shift makes room for the next lower one: E8 07
    // gives 0x07, then 0x07E8. The unsigned char cast keeps a byte of 0x80 or more from spreading
    // its sign over the higher bits.
    for (int i = nBytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Writes neither a terminator nor a length, so the caller keeps the text within its field. A path
// has 260 units from offset 28; one more would land at 548, where name begins.
inline void PutText(std::string& b, std::size_t at, const std::u16string& s)
{
    for (std::size_t i = 0; i < s.size(); ++i)
        PutLE(b, at + 2 * i, s[i], 2);
}

// Stops at the first zero unit or after nUnits, so a text that fills its field reads back whole
// without a terminator.
inline std::u16string GetText(const std::string& b, std::size_t at, std::size_t nUnits)
{
    std::u16string s;
    for (std::size_t i = 0; i < nUnits; ++i) {
        const auto ch = static_cast<char16_t>(GetLE(b, at + 2 * i, 2));
        if (ch == 0)
            break;
        s += ch;
    }
    return s;
}

// One record; the bytes no field covers hold byReserved.
inline std::string HistoryRecordBytes(const HistoryFields& f, char byReserved = '\0')
{
    std::string b(kHistoryRecordBytes, byReserved);
    // The text fields are zero after their text, whatever the reserved bytes hold.
    for (const auto& [at, units] : {std::pair<std::size_t, std::size_t>{28, 260}, {548, 260}, {1068, 1024}})
        b.replace(at, 2 * units, 2 * units, '\0');
    PutLE(b, 0, f.startYear, 2);
    PutLE(b, 2, f.startMonth, 1);
    PutLE(b, 3, f.startDay, 1);
    PutLE(b, 4, f.startHour, 1);
    PutLE(b, 5, f.startMinute, 1);
    PutLE(b, 6, f.startSecond, 1);
    // Byte 7 is skipped and keeps byReserved; the end time starts at 8.
    PutLE(b, 8, f.endYear, 2);
    PutLE(b, 10, f.endMonth, 1);
    PutLE(b, 11, f.endDay, 1);
    PutLE(b, 12, f.endHour, 1);
    PutLE(b, 13, f.endMinute, 1);
    PutLE(b, 14, f.endSecond, 1);
    PutLE(b, 15, f.days, 1);
    // A negative value is stored in two's complement: -1 becomes four FF bytes, which the reader's
    // cast to int32_t turns back into -1.
    PutLE(b, 16, static_cast<std::uint32_t>(f.hours), 4);
    PutLE(b, 20, static_cast<std::uint32_t>(f.minutes), 4);
    PutLE(b, 24, static_cast<std::uint32_t>(f.seconds), 4);
    PutText(b, 28, f.path);
    PutText(b, 548, f.name);
    PutText(b, 1068, f.memo);
    PutLE(b, 3120, f.fileSize, 8);
    PutLE(b, 3128, f.creationTime, 8);
    PutLE(b, 3136, f.lastWriteTime, 8);
    // The order of this array is the order in the file: subCopies, at index 3, goes to 3156 + 12 =
    // 3168. ReadHistoryFields must list its pointers in the same order.
    const std::int32_t ints[] = {f.progress, f.repeatMode, f.mainCopies, f.subCopies, f.mainLength, f.subLength};
    for (std::size_t i = 0; i < 6; ++i)
        PutLE(b, 3156 + 4 * i, static_cast<std::uint32_t>(ints[i]), 4);
    // Stores the bit pattern of the double, so fractions survive the round trip exactly; a numeric
    // cast would cut them off.
    PutLE(b, 3224, std::bit_cast<std::uint64_t>(f.imageWidth), 8);
    PutLE(b, 3240, std::bit_cast<std::uint64_t>(f.specifiedWidth), 8);
    PutLE(b, 3248, std::bit_cast<std::uint64_t>(f.specifiedLength), 8);
    const std::int32_t tail[] = {f.rightMargin, f.direction, f.printMode, f.dotType, f.colorBand, f.colorBandPos};
    for (std::size_t i = 0; i < 6; ++i)
        PutLE(b, 3256 + 4 * i, static_cast<std::uint32_t>(tail[i]), 4);
    PutLE(b, 3280, f.printedLength, 4);
    PutLE(b, 3284, f.inkUsed, 4);
    return b;
}

// The record starting at byte nAt of a file's bytes.
inline HistoryFields ReadHistoryFields(const std::string& file, std::size_t nAt)
{
    // The offsets below need a whole record from nAt on: substr returns fewer bytes near the end
    // of the file and throws std::out_of_range when nAt lies beyond it.
    const std::string b = file.substr(nAt, kHistoryRecordBytes);
    HistoryFields f;
    f.startYear = static_cast<std::uint16_t>(GetLE(b, 0, 2));
    f.startMonth = static_cast<std::uint8_t>(b[2]);
    f.startDay = static_cast<std::uint8_t>(b[3]);
    f.startHour = static_cast<std::uint8_t>(b[4]);
    f.startMinute = static_cast<std::uint8_t>(b[5]);
    f.startSecond = static_cast<std::uint8_t>(b[6]);
    f.endYear = static_cast<std::uint16_t>(GetLE(b, 8, 2));
    f.endMonth = static_cast<std::uint8_t>(b[10]);
    f.endDay = static_cast<std::uint8_t>(b[11]);
    f.endHour = static_cast<std::uint8_t>(b[12]);
    f.endMinute = static_cast<std::uint8_t>(b[13]);
    f.endSecond = static_cast<std::uint8_t>(b[14]);
    f.days = static_cast<std::uint8_t>(b[15]);
    f.hours = static_cast<std::int32_t>(GetLE(b, 16, 4));
    f.minutes = static_cast<std::int32_t>(GetLE(b, 20, 4));
    f.seconds = static_cast<std::int32_t>(GetLE(b, 24, 4));
    f.path = GetText(b, 28, 260);
    f.name = GetText(b, 548, 260);
    f.memo = GetText(b, 1068, 1024);
    f.fileSize = GetLE(b, 3120, 8);
    f.creationTime = GetLE(b, 3128, 8);
    f.lastWriteTime = GetLE(b, 3136, 8);
    std::int32_t* ints[] = {&f.progress, &f.repeatMode, &f.mainCopies, &f.subCopies, &f.mainLength, &f.subLength};
    for (std::size_t i = 0; i < 6; ++i)
        *ints[i] = static_cast<std::int32_t>(GetLE(b, 3156 + 4 * i, 4));
    f.imageWidth = std::bit_cast<double>(GetLE(b, 3224, 8));
    f.specifiedWidth = std::bit_cast<double>(GetLE(b, 3240, 8));
    f.specifiedLength = std::bit_cast<double>(GetLE(b, 3248, 8));
    std::int32_t* tail[] = {&f.rightMargin, &f.direction, &f.printMode, &f.dotType, &f.colorBand, &f.colorBandPos};
    for (std::size_t i = 0; i < 6; ++i)
        *tail[i] = static_cast<std::int32_t>(GetLE(b, 3256 + 4 * i, 4));
    f.printedLength = static_cast<std::uint32_t>(GetLE(b, 3280, 4));
    f.inkUsed = static_cast<std::uint32_t>(GetLE(b, 3284, 4));
    return f;
}

} // namespace helmo_test
