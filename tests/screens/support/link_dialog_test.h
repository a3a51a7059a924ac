#pragma once
// A screen's test against the simulated controller: no scripted answer is left over from
// before it, and at its end every modal dialog it opened had found its answer.

#include "link_sim_fixture.h"

#include "support/ui_fixture.h"

namespace screentest {

class LinkDialogTest : public linktest::LinkSimTest {
protected:
    LinkDialogTest() { helmo_test::ForgetModalAnswers(); }
    ~LinkDialogTest() override { helmo_test::ExpectModalsAnswered(); }

    // Connects the link and forgets the requests that connecting made.
    void ConnectLinkAfresh()
    {
        ConnectLink();
        Machine([](CSimMachine& m) { m.ClearRequests(); });
    }
};

} // namespace screentest
