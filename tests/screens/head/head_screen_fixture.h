#pragma once
// The head and ink screens against the simulated controller: the link connected, a screen host
// for the screen's life, and what the controller received.

#include "link_sim_fixture.h"
#include "test_screen_host.h"

#include "frame.h"
#include "platform/dialog.h"
#include "platform/test_seam.h"
#include "support/event_loop.h"
#include "text/language.h"

#include <functional>
#include <string>
#include <vector>

namespace headtest {

class HeadScreenTest : public linktest::LinkSimTest {
protected:
    HeadScreenTest()
    {
        platform::test::ClearModalAnswers();
        platform::test::TakeUnansweredModals();
        ConnectLink();
    }
    ~HeadScreenTest() override
    {
        EXPECT_TRUE(platform::test::TakeUnansweredModals().empty());
        platform::test::ClearModalAnswers();
        g_nLanguage = 0;
    }

    // Runs the dialog; fn acts on it once it runs.
    static INT_PTR Run(CDialog& dlg, std::function<void(CDialog&)> fn = {})
    {
        platform::test::OnNextModal([fn](CDialog& d) {
            if (fn)
                fn(d);
        });
        return dlg.DoModal();
    }
    // The picture of a running dialog: ui-png/<name>_<en|ko>.png, in the current language.
    static void Png(CDialog& d, const std::string& name)
    {
        EXPECT_TRUE(platform::test::RenderToPng(
            d, platform::test::OutputFolder() + "/" + name + (g_nLanguage == 0 ? "_en" : "_ko") + ".png"));
    }
    // The payloads written to the address, oldest first.
    std::vector<std::vector<BYTE>> Written(WORD address)
    {
        return Machine([address](CSimMachine& m) {
            std::vector<std::vector<BYTE>> data;
            for (const SimRequest& r : m.Requests())
                if (r.command == sim::kCmdWrite && r.address == address)
                    data.push_back(r.data);
            return data;
        });
    }
    int Writes(WORD address) { return Requests(sim::kCmdWrite, address); }
    int Reads(WORD address) { return Requests(sim::kCmdRead, address); }
    void SetRegister(WORD address, const std::vector<BYTE>& data)
    {
        Machine([&](CSimMachine& m) { m.Registers().Write(address, data); });
    }

    screentest::CTestScreenHost screens;
};

} // namespace headtest
