#pragma once
// A main-dialog fixture whose console reaches the simulated controller through a fault proxy,
// so that a test can spoil what the controller sends on the command link.

#include "platform/installation.h"
#include "support/fault_proxy.h"

#include <gtest/gtest.h>

#include <string>

template <class Fixture>
class WithFaultProxy : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        std::string error;
        ASSERT_TRUE(proxy.Start(this->sim.Config().portOffset, &error)) << error;
        CInstallationSettings::Instance().SetString("PortOffset", CString(std::to_string(proxy.PortOffset())));
    }
    void TearDown() override
    {
        proxy.Stop();
        Fixture::TearDown();
    }
    helmo_test::CFaultProxy proxy;
};
