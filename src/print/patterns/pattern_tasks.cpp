// The per-head conversion tasks: each step is one parallel loop over the eight heads, and a
// step starts only when every task of the one before has finished.

#include "print/patterns/calib_pattern_job.h"

#include "platform/parallel.h"
#include "print/pack/arrange_head_lines.h"
#include "print/pack/mirror_head_lines.h"

template <class Task>
void CCalibPatternJob::ForEachHead(Task task)
{
    // The arrangers' line history lives on the task's stack; the loop gives its workers
    // stacks that hold it.
    concurrency::parallel_for(0, kHeadCount, [this, &task](int h) { (this->*task)(h); });
}

void CCalibPatternJob::MirrorHeadTask(int h)
{
    MirrorHeadLines(this, pCalData[h], m_nPatternSize);
}

void CCalibPatternJob::CopyLinesReversedTask(int h)
{
    CopyLinesReversed(pCal2Data[h], pCalData[h], m_nPatternSize);
}

void CCalibPatternJob::ArrangeHeadTask(int h, PatternArrangeMap map, BYTE direction)
{
    const auto arrange = map == PatternArrangeMap::Y600 ? &ArrangeHeadLinesY600 : &ArrangeHeadLinesY300;
    m_anArrangedSize[h] = arrange(this, pHeadData[h], pCal2Data[h], m_nPatternSize, direction);
}

void CCalibPatternJob::PackHeads()
{
    m_bConversionBuffersWritten = true;
    ForEachHead(&CCalibPatternJob::MirrorHeadTask);
    ForEachHead(&CCalibPatternJob::CopyLinesReversedTask);
}

void CCalibPatternJob::CopyLinesReversedHeads()
{
    m_bConversionBuffersWritten = true;
    ForEachHead(&CCalibPatternJob::CopyLinesReversedTask);
}

void CCalibPatternJob::ArrangeHeads(PatternArrangeMap map, BYTE direction)
{
    const bool bY600 = map == PatternArrangeMap::Y600;
    m_bConversionBuffersWritten = true;
    if (direction == 0)
        ForEachHead(bY600 ? &CCalibPatternJob::ArrangeHeadTaskY600 : &CCalibPatternJob::ArrangeHeadTaskY300);
    else
        ForEachHead(bY600 ? &CCalibPatternJob::ArrangeHeadTaskY600Reverse
                          : &CCalibPatternJob::ArrangeHeadTaskY300Reverse);
    // Every head has the same input size, so every task wrote the same count.
    m_nHeadDataSize = m_anArrangedSize[0];
}
