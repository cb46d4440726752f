#include "core/settings/app_state.h"

#include "core/settings/config.h"

TAppState& AppState()
{
    static TAppState state;
    return state;
}

QString EffectivePortName()
{
    return AppState().PortOverride.isEmpty() ? AppConfig().COMPort : AppState().PortOverride;
}
