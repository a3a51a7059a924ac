#pragma once
// A band engine as the job state machine drives it: band engine A in every job, band engine B
// (the second layer) in print modes 100 and 200. Tests put scripted engines in their place.

#include "platform/page_arena.h"
#include "print/engine/print_job_settings.h"
#include "print/engine/rip_file.h"

class CBandEngineSide {
public:
    virtual ~CBandEngineSide() = default;
    // 0, or -1 after the engine's own message. The settings are the print output engine's,
    // constant until the job ends; the engine reads them while the job runs.
    virtual int StartJob(const PrintJobSettings& job) = 0;
    // 0 a band was completed (or the data ended), 1 no band yet, -1 a read error.
    virtual int FeedLineMode0() = 0;
    virtual int FeedLineMode1() = 0;
    virtual int FeedLineMode2() = 0;
    virtual int WriteJobEnd() = 0;
    // One band done; only side A's is called.
    virtual void UpdateProgress() = 0;
    // The pages of the job's buffers that the start mapped anew are touched on workers; the
    // bands wait until they are.
    virtual void WarmUpPages() {}
    virtual bool PagesWarm() const { return true; }

    // The feeder of the job's pass mode.
    int FeedLine(int nPassMode)
    {
        switch (nPassMode) {
        case 1: return FeedLineMode1();
        case 2: return FeedLineMode2();
        default: return FeedLineMode0();
        }
    }
};

// A band engine class with these members, as a side.
template <class Engine>
class CBandEngineSideOf : public CBandEngineSide {
public:
    explicit CBandEngineSideOf(Engine& engine) : m_engine(engine) {}
    int StartJob(const PrintJobSettings& job) override { return m_engine.StartJob(job); }
    int FeedLineMode0() override { return m_engine.FeedLineMode0(); }
    int FeedLineMode1() override { return m_engine.FeedLineMode1(); }
    int FeedLineMode2() override { return m_engine.FeedLineMode2(); }
    int WriteJobEnd() override { return m_engine.WriteJobEnd(); }
    void UpdateProgress() override
    {
        if constexpr (requires { m_engine.UpdateProgress(); })
            m_engine.UpdateProgress();
    }
    void WarmUpPages() override
    {
        m_engine.Pages().WarmUp();
        m_engine.RipFile().WarmUpBandRead();
    }
    bool PagesWarm() const override { return m_engine.Pages().Warm() && m_engine.RipFile().BandReadWarm(); }

private:
    Engine& m_engine;
};

// Band engine A; never null.
extern CBandEngineSide* g_pBandSideA;
// Band engine B; never null.
extern CBandEngineSide* g_pBandSideB;
