#include "workflow_settings.h"

#include "core/settings/config.h"
#include "core/settings/decode_settings.h"

TWorkflowSettings WorkflowSettingsFrom(const TConfig& config)
{
    return {DecodeSettingsFromConfig(config), FilterSettingsFrom(config), config.SaveProt, config.SaveProtGrad,
            config.ProtPath};
}

TWorkflowSettings DefaultWorkflowSettings()
{
    return WorkflowSettingsFrom(TConfig{});
}
