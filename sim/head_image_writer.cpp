/*
 * Turns a head's packed lines into a grey picture and saves it in the folder made by the
 * constructor. Each line becomes one column of the picture, so the rows are filled slot by slot
 * across the lines.
 */
#include "head_image_writer.h"

#include <QDir>
#include <QImage>

#include <cstdio>

namespace {
// 664 bytes of four slots each give the 2656 slots.
constexpr int kLineBytes = 664;
constexpr int kSlots = 2656;
constexpr std::size_t kMaxLines = 131072; // the decoder's largest head block
constexpr uchar kShade[4] = {255, 170, 85, 0};
} // namespace

CSimHeadImageWriter::CSimHeadImageWriter(std::string folder) : m_folder(std::move(folder))
{
    QDir().mkpath(QString::fromStdString(m_folder));
}

std::string CSimHeadImageWriter::FileName(int job, int pass, char head)
{
    char name[64];
    std::snprintf(name, sizeof name, "job%03d_pass%04d_head%c.png", job, pass, head);
    return name;
}

bool CSimHeadImageWriter::Write(int job, int pass, char head, const BYTE* data, std::size_t n)
{
    // Bytes after the last whole line are left out.
    const std::size_t lines = n / kLineBytes;
    if (lines == 0 || lines > kMaxLines)
        return false;
    QImage image(static_cast<int>(lines), kSlots, QImage::Format_Grayscale8);
    if (image.isNull())
        return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        uchar* row = image.scanLine(slot);
        // Slot s of a line: bits 2(s mod 4) and 2(s mod 4) + 1 of byte s / 4.
        const int byte = slot / 4;
        // Slot 5 is in byte 1 with a shift of 2, so its value is bits 2 and 3 of that byte.
        const int shift = 2 * (slot % 4);
        for (std::size_t x = 0; x < lines; ++x)
            row[x] = kShade[(data[x * kLineBytes + byte] >> shift) & 3];
    }
    const QString path
        = QDir(QString::fromStdString(m_folder)).filePath(QString::fromStdString(FileName(job, pass, head)));
    if (!image.save(path, "PNG"))
        return false;
    // Only a picture that was really saved is counted.
    ++m_nWritten;
    return true;
}
