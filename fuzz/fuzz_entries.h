#pragma once
// The fuzz targets' entries: one input each, through the console's own readers. The
// libFuzzer programs call them (make fuzz) and the tests replay their corpora (make test).

#include <cstddef>
#include <cstdint>

// The job-file reader: header checks, device lines in every reading mode and the end checks.
int RtlFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// The command link's byte receiver after a request the input chooses, with the decoding of
// the replies it completes.
int ReceiverFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// One complete reply, of an address the input chooses, through the read-reply dispatch and
// the status-block decoder.
int ReplyFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// The notification link's received blocks, each taken for a notice or not.
int NoticeFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A firmware file through the hex loader and, when it loads, the program blocks it gives.
int FirmwareHexFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A registry file through the store's value decoding, every value read each typed way.
int RegistryFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// An installation file through its parser and the checks of every key.
int InstallationFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A stored access-code hash through its parser and, for small counts, the check of a code.
int AccessHashFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A head waveform file; one that reads is written and read back to the same table.
int WaveformFileFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// An ink code list: every pair read fits its slots.
int InkListFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// An ink refill log through its line reader.
int RefillLogFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A user settings file through the word reader: a refused file leaves every value as it was,
// a read one writes out and reads back the same.
int SeiFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// JobSet.bin through its reader: the count and record checks, the folder check of each stored
// path, the conversion of every record, and the record round trip.
int JobSetFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// Error.log through its record reader: whole records only, each written back the same, each
// CSV line one line of five fields.
int ErrorLogFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A feed-step compensation table file: a refused file leaves the table as it was, a read one
// holds values within the editor's limits and writes out and reads back the same.
int FeedCompFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A management settings file: only the entries read change, and a whole one writes out and
// reads back the same.
int MstFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// An Align file: a refused file leaves every value as it was, a read one writes out and reads
// back the same.
int AlignFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// A calibration table file: a refused file leaves every cell as it was, a read one holds
// values within a byte's range and writes out and reads back the same.
int CalibTableFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
// JobHistory.lst through its record reader: whole records only, every numeric field written
// back the same, each CSV line one line, and no stored path kept outside the job folder.
int JobHistoryFuzzOneInput(const std::uint8_t* pData, std::size_t nSize);
