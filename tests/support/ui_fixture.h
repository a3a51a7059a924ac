#pragma once
// A test of the window layer: the application exists, no scripted answer is left over,
// and every modal dialog the test opened found its answer.

#include "platform/test_seam.h"

#include <gtest/gtest.h>

namespace helmo_test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::test::App();
        platform::test::ClearModalAnswers();
        platform::test::TakeOpenedModals();
        platform::test::TakeUnansweredModals();
    }
    void TearDown() override
    {
        EXPECT_TRUE(platform::test::TakeUnansweredModals().empty()) << "a modal dialog had no answer";
        platform::test::ClearModalAnswers();
    }
};

} // namespace helmo_test
