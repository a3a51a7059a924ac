/*
 * Collects the applied settings through the host into three register blocks; their order in the
 * braces is the order in which the caller writes them.
 */
#include "screens/settings/setting_apply_blocks.h"

#include "screens/host/screen_host.h"
#include "screens/machine/controller_settings_blocks.h"

std::array<RegisterBlock, kSettingApplyBlocks> SettingApplyBlocks(CScreenHost& host)
{
    return {
        BuildMachineOptions(AppliedMachineOptions(host)),
        BuildSystemReference(AppliedSystemReference(host)),
        BuildLinearFeedCompen(AppliedLinearFeedCompen(host), host.ShipTab().m_nCalibValue, true),
    };
}
