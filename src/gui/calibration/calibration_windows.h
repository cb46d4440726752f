#pragma once
// Entry points of the calibration windows for the other windows: the one tank calibration window
// (created on first use, freed when closed) and the temperature calibration windows (one per call).
#include "calibration/grad_editor.h"

class TfrmGrad;
class TfrmGradTemp;
class TfrmMain;

// The tank calibration window of this run, created in the main window's frame when needed.
TfrmGrad* GradWindow(TfrmMain& main, TData& data);
void ShowForCar(TfrmMain& main, TData& data, const QString& carNumber);
// Called by the device information window after a calibration read.
void ShowFromRecorder(TfrmMain& main, TData& data, const QString& carNumber, const TGrad& tank1Points,
                      const TGradCoefficients& coefficients, const TGrad& tank2Points);
// A new temperature calibration window for a recorder; none for a blank serial.
TfrmGradTemp* ShowGradTemp(TfrmMain& main, TData& data, const QString& serial, int type);
