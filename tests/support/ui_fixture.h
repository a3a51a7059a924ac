#pragma once
// A test of the window layer: the application exists, no scripted answer is left over,
// and every modal dialog the test opened found its answer.

#include "platform/test_seam.h"

#include <gtest/gtest.h>

namespace helmo_test {

// No scripted answer and no unanswered modal dialog is left over from before.
inline void ForgetModalAnswers()
{
    platform::test::ClearModalAnswers();
    platform::test::TakeUnansweredModals();
}

// Every modal dialog opened since found its answer; the answers left are dropped.
inline void ExpectModalsAnswered()
{
    EXPECT_TRUE(platform::test::TakeUnansweredModals().empty()) << "a modal dialog had no answer";
    platform::test::ClearModalAnswers();
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        platform::test::TakeOpenedModals();
        ForgetModalAnswers();
    }
    void TearDown() override { ExpectModalsAnswered(); }
};

} // namespace helmo_test
